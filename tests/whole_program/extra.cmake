# The real-window tests: the built program under Xvfb, driven with xdotool
# through the shared session helpers. They report themselves skipped (exit
# 77) where Xvfb cannot start.

# The menus and the information screens; screenshots stay in
# <build>/real_window.
arkenta_real_window_test(whole_program_real_window
  ${CMAKE_CURRENT_LIST_DIR}/menus_real_window_test.sh
  ARGS $<TARGET_FILE:arkenta> $<TARGET_FILE:png_tool>
  ARTIFACTS real_window DISPLAY_LEAKS)

# The Demonstration; screenshots stay in <build>/quiz_real_window.
arkenta_real_window_test(quiz.real_window
  ${CMAKE_CURRENT_LIST_DIR}/quiz_real_window_test.sh
  ARGS $<TARGET_FILE:arkenta> ${ARKENTA_RUN_DIR} $<TARGET_FILE:png_tool>
  ARTIFACTS quiz_real_window ALONE)

# The mouse in the window; screenshots stay in <build>/pointer_real_window.
arkenta_real_window_test(pointer.real_window
  ${CMAKE_CURRENT_LIST_DIR}/pointer_real_window_test.sh
  ARGS $<TARGET_FILE:arkenta> ${ARKENTA_RUN_DIR} $<TARGET_FILE:png_tool>
  ARTIFACTS pointer_real_window ALONE)

# The program treated roughly: closed descriptors, stray signals, a window
# destroyed or hidden, a display that stops answering. Alone on the machine:
# it times exits and CPU.
# Memory that runs out is a preloaded library refusing large allocations;
# a sanitizer's run time must be loaded first, so not there.
add_library(refuse_large_new SHARED
            ${CMAKE_CURRENT_LIST_DIR}/../tools/refuse_large_new.cpp)
if(ARKENTA_SANITIZE)
  set(ARKENTA_REFUSE_LARGE_NEW "")
else()
  set(ARKENTA_REFUSE_LARGE_NEW $<TARGET_FILE:refuse_large_new>)
endif()
arkenta_real_window_test(whole_program_rough_use
  ${CMAKE_CURRENT_LIST_DIR}/rough_use_test.sh
  ARGS $<TARGET_FILE:arkenta> $<TARGET_FILE:png_tool>
       "${ARKENTA_REFUSE_LARGE_NEW}"
  ALONE DISPLAY_LEAKS SANITIZED_ENVIRONMENT ROUGH_USE_HIDDEN_LIMIT=800)
