# The complete edition in a real window under Xvfb (skipped where Xvfb cannot
# start); the screenshots stay in <build>/complete_real_window.
if(TARGET arkenta AND TARGET png_tool)
  set(ARKENTA_COMPLETE_WINDOW_ARTIFACTS ${CMAKE_BINARY_DIR}/complete_real_window)
  file(MAKE_DIRECTORY ${ARKENTA_COMPLETE_WINDOW_ARTIFACTS})
  add_test(NAME complete.real_window
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/complete_real_window_test.sh
                   ${CMAKE_CURRENT_LIST_DIR}/../tools $<TARGET_FILE:arkenta>
                   ${ARKENTA_RUN_DIR} $<TARGET_FILE:png_tool>
                   ${ARKENTA_COMPLETE_WINDOW_ARTIFACTS})
  set_tests_properties(complete.real_window PROPERTIES SKIP_RETURN_CODE 77
                       TIMEOUT 180 RUN_SERIAL TRUE)
  if(ARKENTA_SANITIZE)
    set_tests_properties(complete.real_window PROPERTIES
                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
endif()
