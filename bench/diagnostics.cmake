orbelle_bench(bench_diagnostics SOURCES ${CMAKE_CURRENT_LIST_DIR}/diagnostics_bench.cpp LIBS orbelle_gui)
