orbelle_bench(bench_map SOURCES ${CMAKE_CURRENT_LIST_DIR}/map_bench.cpp LIBS orbelle_gui)
target_compile_definitions(bench_map PRIVATE ORBELLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
