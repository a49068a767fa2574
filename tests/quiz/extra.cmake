# The quiz tests read the generated data files from the run folder; one of
# them runs arkenta-preview and reads its PNG back.
target_compile_definitions(test_quiz PRIVATE
                           ARKENTA_RUN_DIR="${ARKENTA_RUN_DIR}")
if(TARGET data_files)
  add_dependencies(test_quiz data_files)
endif()
if(TARGET arkenta-preview AND TARGET arkenta_test_tools)
  target_compile_definitions(
    test_quiz PRIVATE ARKENTA_PREVIEW_EXE="$<TARGET_FILE:arkenta-preview>")
  add_dependencies(test_quiz arkenta-preview)
  target_link_libraries(test_quiz PRIVATE arkenta_test_tools)
endif()

# The Demonstration in a real window under Xvfb (skipped where Xvfb cannot
# start); the screenshots stay in <build>/quiz_real_window.
if(TARGET arkenta AND TARGET png_tool)
  set(ARKENTA_QUIZ_WINDOW_ARTIFACTS ${CMAKE_BINARY_DIR}/quiz_real_window)
  file(MAKE_DIRECTORY ${ARKENTA_QUIZ_WINDOW_ARTIFACTS})
  add_test(NAME quiz.real_window
           COMMAND bash
                   ${CMAKE_CURRENT_SOURCE_DIR}/whole_program/quiz_real_window_test.sh
                   ${CMAKE_CURRENT_SOURCE_DIR}/tools $<TARGET_FILE:arkenta>
                   ${ARKENTA_RUN_DIR} $<TARGET_FILE:png_tool>
                   ${ARKENTA_QUIZ_WINDOW_ARTIFACTS})
  set_tests_properties(quiz.real_window PROPERTIES SKIP_RETURN_CODE 77
                       TIMEOUT 120 RUN_SERIAL TRUE)
endif()
