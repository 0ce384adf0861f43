orbelle_bench(bench_userdata SOURCES ${CMAKE_CURRENT_LIST_DIR}/userdata_bench.cpp LIBS orbelle_userdata)
