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
  # Alone on the machine: its exit times must not measure other tests' load.
  arkenta_real_window_test(reliability_window_exit
    ${CMAKE_CURRENT_LIST_DIR}/window_exit_test.sh
    ARGS $<TARGET_FILE:arkenta> ${ARKENTA_RUN_DIR}
         $<TARGET_FILE:send_close_request> ${exit_limit_ms}
    TIMEOUT 180 ALONE DISPLAY_LEAKS)
endif()
