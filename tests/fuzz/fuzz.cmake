# libFuzzer targets for every reader of outside input; configured with clang by `make fuzz`.
set(ORBELLE_FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)

function(orbelle_fuzz name)
    cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${F_SOURCES})
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_compile_options(${name} PRIVATE ${ORBELLE_FUZZ_FLAGS})
    target_link_options(${name} PRIVATE ${ORBELLE_FUZZ_FLAGS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    list(APPEND ORBELLE_FUZZ_TARGETS ${name})
    set(ORBELLE_FUZZ_TARGETS ${ORBELLE_FUZZ_TARGETS} PARENT_SCOPE)
endfunction()

set(ORBELLE_FUZZ_TARGETS)
orbelle_fuzz(fuzz_schedule SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_schedule.cpp LIBS orbelle_schedule)
orbelle_fuzz(fuzz_countries SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_code_table.cpp LIBS orbelle_schedule)
target_compile_definitions(fuzz_countries PRIVATE CODE_TABLE_READER=readCountries)
orbelle_fuzz(fuzz_targets SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_code_table.cpp LIBS orbelle_schedule)
target_compile_definitions(fuzz_targets PRIVATE CODE_TABLE_READER=readTargets)
orbelle_fuzz(fuzz_languages SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_code_table.cpp LIBS orbelle_schedule)
target_compile_definitions(fuzz_languages PRIVATE CODE_TABLE_READER=readLanguages)
orbelle_fuzz(fuzz_prefs SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_prefs.cpp LIBS orbelle_settings)


orbelle_fuzz(fuzz_civ SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_civ.cpp LIBS orbelle_radio)
orbelle_fuzz(fuzz_generic SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_generic.cpp LIBS orbelle_radio)
orbelle_fuzz(fuzz_sdrdx SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_sdrdx.cpp LIBS orbelle_radio)
orbelle_fuzz(fuzz_version SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_version.cpp LIBS orbelle_update)
orbelle_fuzz(fuzz_schedule_content SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_schedule_content.cpp LIBS orbelle_update)
orbelle_fuzz(fuzz_season SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_season.cpp LIBS orbelle_update)

add_custom_target(fuzz_all DEPENDS ${ORBELLE_FUZZ_TARGETS})
