# The texts' tests: a test-only catalogue (xx.po) made into a table of its
# own by the build's po_to_table; msgfmt --check over every catalogue; the
# template against the code.
set(xx_table ${CMAKE_CURRENT_BINARY_DIR}/texts/test_catalogues.cpp)
add_custom_command(
  OUTPUT ${xx_table}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/texts
  COMMAND po_to_table ${xx_table} TEST_CATALOGUES
          ${CMAKE_CURRENT_SOURCE_DIR}/texts/xx.po
  DEPENDS po_to_table ${CMAKE_CURRENT_SOURCE_DIR}/texts/xx.po
  VERBATIM)
target_sources(test_texts PRIVATE ${xx_table})
target_link_libraries(test_texts PRIVATE arkenta_po_tool)
target_compile_definitions(test_texts PRIVATE
  ARKENTA_TEXTS_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/texts")

find_program(MSGFMT msgfmt REQUIRED)
include(${PROJECT_SOURCE_DIR}/po/languages.cmake)
foreach(po ${CMAKE_CURRENT_SOURCE_DIR}/texts/xx.po
           ${PROJECT_SOURCE_DIR}/po/arkenta.pot)
  get_filename_component(name ${po} NAME)
  add_test(NAME texts.msgfmt_accepts_${name}
           COMMAND ${MSGFMT} --check -o /dev/null ${po})
endforeach()
foreach(language ${ARKENTA_LANGUAGES})
  add_test(NAME texts.msgfmt_accepts_${language}.po
           COMMAND ${MSGFMT} --check -o /dev/null
                   ${PROJECT_SOURCE_DIR}/po/${language}.po)
endforeach()

add_test(NAME texts.template_is_up_to_date
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                 "-DDIRS=${ARKENTA_TEXT_SOURCE_DIRS}"
                 -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/texts/arkenta.pot
                 -DCHECK=${PROJECT_SOURCE_DIR}/po/arkenta.pot
                 -P ${PROJECT_SOURCE_DIR}/po/make_template.cmake)
