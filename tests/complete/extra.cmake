# The fit of every screen in every language: the test-only catalogue xx.po
# made into a table of the complete tests' own, and the .po files read as
# they are.
set(complete_xx_table ${CMAKE_CURRENT_BINARY_DIR}/complete/test_catalogues.cpp)
add_custom_command(
  OUTPUT ${complete_xx_table}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/complete
  COMMAND po_to_table ${complete_xx_table} TEST_CATALOGUES
          ${CMAKE_CURRENT_SOURCE_DIR}/texts/xx.po
  DEPENDS po_to_table ${CMAKE_CURRENT_SOURCE_DIR}/texts/xx.po
  VERBATIM)
target_sources(test_complete PRIVATE ${complete_xx_table})
target_link_libraries(test_complete PRIVATE arkenta_po_tool)
target_compile_definitions(test_complete PRIVATE
  ARKENTA_PO_DIR="${PROJECT_SOURCE_DIR}/po")

# The complete edition in a real window under Xvfb; the screenshots stay in
# <build>/complete_real_window.
if(TARGET arkenta AND TARGET png_tool)
  arkenta_real_window_test(complete.real_window
    ${CMAKE_CURRENT_LIST_DIR}/complete_real_window_test.sh
    ARGS $<TARGET_FILE:arkenta> ${ARKENTA_RUN_DIR} $<TARGET_FILE:png_tool>
    ARTIFACTS complete_real_window TIMEOUT 180 ALONE DISPLAY_LEAKS)
endif()
