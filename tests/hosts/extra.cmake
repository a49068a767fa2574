# The window host's own tests: the key table and layout helpers (no window
# needed), and the real-window test under Xvfb. The PNG and X11 helper tools
# in tests/tools serve every real-window test.

find_package(X11 REQUIRED)

add_executable(png_tool ${CMAKE_CURRENT_SOURCE_DIR}/tools/png_tool.cpp)
target_link_libraries(png_tool PRIVATE arkenta_test_support)

add_executable(send_close_request
               ${CMAKE_CURRENT_SOURCE_DIR}/tools/send_close_request.cpp)
target_link_libraries(send_close_request PRIVATE X11::X11)

if(TARGET arkenta_window)
  file(GLOB ARKENTA_WINDOW_TESTS CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/hosts/window/*_test.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/hosts/desktop/*_test.cpp)
  add_executable(test_hosts_window ${ARKENTA_WINDOW_TESTS})
  target_link_libraries(test_hosts_window PRIVATE arkenta_window
                        arkenta_test_support GTest::gtest_main)
  gtest_discover_tests(test_hosts_window DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

  add_executable(window_probe
                 ${CMAKE_CURRENT_SOURCE_DIR}/hosts/window/window_probe.cpp)
  target_link_libraries(window_probe PRIVATE arkenta_window arkenta_test_support)

  # Under the sanitizers the exit includes LeakSanitizer's scan of the heap
  # (300-350 ms on a busy machine), so there the bound is looser; the plain
  # build keeps the 300 ms one.
  if(ARKENTA_SANITIZE)
    set(probe_exit_limit_ms 1000)
  else()
    set(probe_exit_limit_ms 300)
  endif()
  # Alone on the machine: it times exits and idle CPU.
  set(probe_args $<TARGET_FILE:window_probe> $<TARGET_FILE:send_close_request>
                 $<TARGET_FILE:png_tool> ${probe_exit_limit_ms})
  arkenta_real_window_test(hosts_real_window
    ${CMAKE_CURRENT_SOURCE_DIR}/hosts/window/real_window_test.sh
    ARGS ${probe_args} ALONE)
  # The same on a display without shared memory (one on another machine):
  # the window host presents through SDL's window surface there.
  arkenta_real_window_test(hosts_real_window_no_shared_memory
    ${CMAKE_CURRENT_SOURCE_DIR}/hosts/window/real_window_test.sh
    ARGS ${probe_args} ALONE ENVIRONMENT "XS_XVFB_ARGS=-extension MIT-SHM")

  # Keys held down before the start: the probe, and the whole program.
  arkenta_real_window_test(hosts_held_keys
    ${CMAKE_CURRENT_SOURCE_DIR}/hosts/window/held_keys_test.sh
    ARGS $<TARGET_FILE:window_probe> $<TARGET_FILE:arkenta> ${ARKENTA_RUN_DIR}
         $<TARGET_FILE:png_tool>
    DISPLAY_LEAKS)

  # No X11 or Wayland session, not even a runtime folder (a login over
  # ssh, a cron job): a clear reason, no window, and no display library's
  # message before it.
  add_test(NAME hosts_no_display
           COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY
                   --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
                   --unset=XDG_RUNTIME_DIR
                   $<TARGET_FILE:window_probe>)
  set_tests_properties(hosts_no_display PROPERTIES
    PASS_REGULAR_EXPRESSION
    "^window_probe: cannot open a window: no X11 or Wayland display \\(DISPLAY and WAYLAND_DISPLAY are not set\\)\n$")
endif()
