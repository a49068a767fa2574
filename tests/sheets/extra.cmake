# The sheets tests use the tool's library, run the built tool, read the data
# files of the run folder and check the PDF files with poppler's tools.
if(TARGET test_sheets)
  target_link_libraries(test_sheets PRIVATE sheets_lib)
  target_compile_definitions(
    test_sheets PRIVATE ARKENTA_SHEETS_EXE="$<TARGET_FILE:arkenta-sheets>")
  add_dependencies(test_sheets data_files arkenta-sheets)
endif()
