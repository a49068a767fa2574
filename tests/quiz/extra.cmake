# One of the quiz tests runs arkenta-preview and reads its PNG back.
target_compile_definitions(
  test_quiz PRIVATE ARKENTA_PREVIEW_EXE="$<TARGET_FILE:arkenta-preview>")
add_dependencies(test_quiz arkenta-preview)
