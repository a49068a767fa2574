# The preview tests run the built tool itself.
if(TARGET test_preview AND TARGET arkenta-preview)
  target_compile_definitions(
    test_preview PRIVATE ARKENTA_PREVIEW_EXE="$<TARGET_FILE:arkenta-preview>")
  add_dependencies(test_preview arkenta-preview)
endif()
