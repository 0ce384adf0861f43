orbelle_bench(bench_schedule SOURCES ${CMAKE_CURRENT_LIST_DIR}/schedule_bench.cpp LIBS orbelle_gui)
