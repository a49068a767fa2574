# The real-window test: the built program under Xvfb, driven with xdotool.
# It reports itself skipped (exit 77) where Xvfb or xdotool cannot run.
if(TARGET arkenta)
  set(ARKENTA_WINDOW_ARTIFACTS ${CMAKE_BINARY_DIR}/real_window)
  file(MAKE_DIRECTORY ${ARKENTA_WINDOW_ARTIFACTS})
  add_test(NAME whole_program.real_window
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/real_window_test.sh
                   $<TARGET_FILE:arkenta> ${ARKENTA_WINDOW_ARTIFACTS})
  set_tests_properties(whole_program.real_window PROPERTIES
                       SKIP_RETURN_CODE 77 TIMEOUT 120 RUN_SERIAL TRUE)
endif()
