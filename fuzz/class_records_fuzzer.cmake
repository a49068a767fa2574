# The class report's reader (tools/sheets/class_records.*): its own sources
# and the sheets' text helper traced, the program's record reader among the
# traced "other" objects.
set(class_records_objects $<TARGET_OBJECTS:arkenta_fuzz_other_traced>)
foreach(group shapes geometry display)
  list(APPEND class_records_objects
       $<TARGET_OBJECTS:arkenta_fuzz_${group}_plain>)
endforeach()
add_executable(
  class_records_fuzzer
  class_records_fuzzer.cpp fuzz_support.cpp
  ${CMAKE_SOURCE_DIR}/tools/sheets/class_records.cpp
  ${CMAKE_SOURCE_DIR}/tools/sheets/printable_text.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/temp_folder.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/file_contents.cpp ${class_records_objects})
target_include_directories(
  class_records_fuzzer PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests
                               ${CMAKE_SOURCE_DIR}/tools/sheets)
target_link_libraries(class_records_fuzzer PRIVATE PNG::PNG)
target_compile_options(class_records_fuzzer PRIVATE -fsanitize=fuzzer
                                                    ${ARKENTA_FUZZ_SANITIZERS})
target_link_options(class_records_fuzzer PRIVATE -fsanitize=fuzzer
                    ${ARKENTA_FUZZ_SANITIZERS})
add_dependencies(fuzz_targets class_records_fuzzer)
