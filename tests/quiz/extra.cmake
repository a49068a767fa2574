# The quiz tests read the generated data files from the run folder; one of
# them runs arkenta-preview and reads its PNG back.
target_compile_definitions(test_quiz PRIVATE
                           ARKENTA_RUN_DIR="${ARKENTA_RUN_DIR}")
add_dependencies(test_quiz data_files)
target_compile_definitions(
  test_quiz PRIVATE ARKENTA_PREVIEW_EXE="$<TARGET_FILE:arkenta-preview>")
add_dependencies(test_quiz arkenta-preview)
target_link_libraries(test_quiz PRIVATE arkenta_test_tools)
