add_executable(bare_window ${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp)
target_link_libraries(bare_window PRIVATE orbelle_gui)
set_target_properties(bare_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-tools)
add_executable(layout_window ${CMAKE_CURRENT_LIST_DIR}/layout_window.cpp)
target_link_libraries(layout_window PRIVATE orbelle_gui)
set_target_properties(layout_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-tools)

orbelle_bench(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp LIBS Qt6::Core)
target_compile_definitions(bench_startup PRIVATE
    ORBELLE_EXECUTABLE="$<TARGET_FILE:orbelle>"
    ORBELLE_BARE_WINDOW="$<TARGET_FILE:bare_window>"
    ORBELLE_LAYOUT_WINDOW="$<TARGET_FILE:layout_window>")
add_dependencies(bench_startup orbelle bare_window layout_window)
