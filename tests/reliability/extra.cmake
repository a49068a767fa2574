# Closing the window and the two signals end the program at once, in every
# state: the built program under Xvfb (skipped where Xvfb cannot start).
# The sanitizers make the exit itself several times slower (the plain build
# ends in 25-50 ms, the sanitized one in 45-80 ms), so there the bound is
# looser; the 100 ms promise is checked in the plain build.
if(TARGET arkenta AND TARGET send_close_request)
  if(ARKENTA_SANITIZE)
    set(exit_limit_ms 250)
  else()
    set(exit_limit_ms 100)
  endif()
  add_test(NAME reliability_window_exit
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_exit_test.sh
                   ${CMAKE_CURRENT_LIST_DIR}/../tools $<TARGET_FILE:arkenta>
                   ${ARKENTA_RUN_DIR} $<TARGET_FILE:send_close_request>
                   ${exit_limit_ms})
  # Alone on the machine: its exit times must not measure other tests' load.
  set_tests_properties(reliability_window_exit PROPERTIES
                       SKIP_RETURN_CODE 77 TIMEOUT 180 RUN_SERIAL TRUE)
  if(ARKENTA_SANITIZE)
    # As for the other real-window tests: the display libraries SDL loads
    # leave allocations behind at exit that LeakSanitizer reports as ours.
    set_tests_properties(reliability_window_exit PROPERTIES
                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
endif()
