# The complete edition in a real window under Xvfb; the screenshots stay in
# <build>/complete_real_window.
if(TARGET arkenta AND TARGET png_tool)
  arkenta_real_window_test(complete.real_window
    ${CMAKE_CURRENT_LIST_DIR}/complete_real_window_test.sh
    ARGS $<TARGET_FILE:arkenta> ${ARKENTA_RUN_DIR} $<TARGET_FILE:png_tool>
    ARTIFACTS complete_real_window TIMEOUT 180 ALONE DISPLAY_LEAKS)
endif()
