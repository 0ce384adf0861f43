orbelle_bench(bench_view SOURCES ${CMAKE_CURRENT_LIST_DIR}/view_bench.cpp LIBS orbelle_view)
add_dependencies(bench_view orbelle_resources)
