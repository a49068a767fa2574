# The real-window tests: the built program under Xvfb, driven with xdotool
# through the shared session helpers. They report themselves skipped (exit
# 77) where Xvfb cannot start.

# The menus and the information screens; screenshots stay in
# <build>/real_window.
set(ARKENTA_WINDOW_ARTIFACTS ${CMAKE_BINARY_DIR}/real_window)
file(MAKE_DIRECTORY ${ARKENTA_WINDOW_ARTIFACTS})
add_test(NAME whole_program_real_window
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/menus_real_window_test.sh
                 ${CMAKE_CURRENT_LIST_DIR}/../tools $<TARGET_FILE:arkenta>
                 $<TARGET_FILE:png_tool> ${ARKENTA_WINDOW_ARTIFACTS})
set_tests_properties(whole_program_real_window PROPERTIES
                     SKIP_RETURN_CODE 77 TIMEOUT 120)
if(ARKENTA_SANITIZE)
  # The display libraries SDL loads (D-Bus, X11 drivers it unloads again)
  # leave allocations behind at exit that LeakSanitizer reports as ours.
  # Leaks of the program itself are caught by the scripted scenarios.
  set_tests_properties(whole_program_real_window PROPERTIES
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()

# The Demonstration; screenshots stay in <build>/quiz_real_window.
set(ARKENTA_QUIZ_WINDOW_ARTIFACTS ${CMAKE_BINARY_DIR}/quiz_real_window)
file(MAKE_DIRECTORY ${ARKENTA_QUIZ_WINDOW_ARTIFACTS})
add_test(NAME quiz.real_window
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/quiz_real_window_test.sh
                 ${CMAKE_CURRENT_LIST_DIR}/../tools $<TARGET_FILE:arkenta>
                 ${ARKENTA_RUN_DIR} $<TARGET_FILE:png_tool>
                 ${ARKENTA_QUIZ_WINDOW_ARTIFACTS})
set_tests_properties(quiz.real_window PROPERTIES SKIP_RETURN_CODE 77
                     TIMEOUT 120 RUN_SERIAL TRUE)

# The mouse in the window; screenshots stay in <build>/pointer_real_window.
set(ARKENTA_POINTER_WINDOW_ARTIFACTS ${CMAKE_BINARY_DIR}/pointer_real_window)
file(MAKE_DIRECTORY ${ARKENTA_POINTER_WINDOW_ARTIFACTS})
add_test(NAME pointer.real_window
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/pointer_real_window_test.sh
                 ${CMAKE_CURRENT_LIST_DIR}/../tools $<TARGET_FILE:arkenta>
                 ${ARKENTA_RUN_DIR} $<TARGET_FILE:png_tool>
                 ${ARKENTA_POINTER_WINDOW_ARTIFACTS})
set_tests_properties(pointer.real_window PROPERTIES SKIP_RETURN_CODE 77
                     TIMEOUT 120 RUN_SERIAL TRUE)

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
add_test(NAME whole_program_rough_use
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/rough_use_test.sh
                 ${CMAKE_CURRENT_LIST_DIR}/../tools $<TARGET_FILE:arkenta>
                 $<TARGET_FILE:png_tool> "${ARKENTA_REFUSE_LARGE_NEW}")
set_tests_properties(whole_program_rough_use PROPERTIES SKIP_RETURN_CODE 77
                     TIMEOUT 120 RUN_SERIAL TRUE)
if(ARKENTA_SANITIZE)
  set_tests_properties(whole_program_rough_use PROPERTIES ENVIRONMENT
                       "ASAN_OPTIONS=detect_leaks=0;ROUGH_USE_HIDDEN_LIMIT=800")
endif()
