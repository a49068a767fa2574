# One of the quiz tests runs arkenta-preview and reads its PNG back.
target_compile_definitions(
  test_quiz PRIVATE ARKENTA_PREVIEW_EXE="$<TARGET_FILE:arkenta-preview>")
add_dependencies(test_quiz arkenta-preview)
# The whole-bank reason test holds the reasons to the generator's own rule of
# which faces are seen.
target_link_libraries(test_quiz PRIVATE datagen_lib)
add_dependencies(test_quiz data_files)
