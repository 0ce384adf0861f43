orbelle_bench(bench_season SOURCES ${CMAKE_CURRENT_LIST_DIR}/season_reload_bench.cpp LIBS orbelle_gui)
add_dependencies(bench_season orbelle_resources)
