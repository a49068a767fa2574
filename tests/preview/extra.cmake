# The preview tests run the built tool itself.
target_compile_definitions(
  test_preview PRIVATE ARKENTA_PREVIEW_EXE="$<TARGET_FILE:arkenta-preview>")
add_dependencies(test_preview arkenta-preview)
