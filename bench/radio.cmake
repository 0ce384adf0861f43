orbelle_bench(bench_radio SOURCES ${CMAKE_CURRENT_LIST_DIR}/radio_bench.cpp LIBS orbelle_gui)
add_dependencies(bench_radio orbelle_resources)
