orbelle_bench(bench_receptionlog SOURCES ${CMAKE_CURRENT_LIST_DIR}/receptionlog_bench.cpp LIBS orbelle_receptionlog)
