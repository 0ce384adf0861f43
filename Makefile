BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test package bench test-sanitize fuzz soak clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/bin/orbelle

test: build
	@scripts/run-tests $(BUILD)

# The Debian package, $(BUILD)/orbelle_<version>_<arch>.deb.
package: build
	@cmake --build $(BUILD) --target package

bench: build
	@scripts/run-bench $(BUILD)

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZE_BUILD ?= build-sanitize
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DORBELLE_BUILD_BENCH=OFF \
		-DORBELLE_PACKAGE_TESTS=OFF \
		-DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
		-DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	@ASAN_OPTIONS=$${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=print_stacktrace=1 \
		scripts/run-tests $(SANITIZE_BUILD)

# Every libFuzzer target for FUZZ_SECONDS seconds, from the seed corpus in tests/fuzz/corpus.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DORBELLE_BUILD_FUZZ=ON -DORBELLE_BUILD_TESTS=OFF -DORBELLE_BUILD_BENCH=OFF \
		-DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_all
	@scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The whole application for SOAK_SECONDS seconds against a simulated radio (not part of test or CI).
SOAK_SECONDS ?= 600
soak: configure
	@cmake --build $(BUILD) -j$(JOBS) --target orbelle_soak
	@runtime=$$(mktemp -d /tmp/orbelle-runtime.XXXXXX); \
	XDG_RUNTIME_DIR=$$runtime SOAK_SECONDS=$(SOAK_SECONDS) $(BUILD)/bin/orbelle_soak; \
	status=$$?; rm -rf "$$runtime"; exit $$status

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
