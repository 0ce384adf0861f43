orbelle_bench(bench_rigctl SOURCES ${CMAKE_CURRENT_LIST_DIR}/rigctl_bench.cpp
    ${CMAKE_SOURCE_DIR}/tests/radio/RigctldProcess.cpp LIBS orbelle_gui)
