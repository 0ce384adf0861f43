orbelle_bench(bench_scale SOURCES ${CMAKE_CURRENT_LIST_DIR}/scale_bench.cpp LIBS orbelle_gui)
add_dependencies(bench_scale orbelle_resources)
