orbelle_bench(bench_list_paint SOURCES ${CMAKE_CURRENT_LIST_DIR}/list_paint_bench.cpp LIBS orbelle_gui)
