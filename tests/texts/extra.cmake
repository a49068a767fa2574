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
# Each language's catalogue: accepted by msgfmt --check (menu letters too),
# nothing fuzzy or untranslated, in step with the template.
set(check_catalogue ${PROJECT_SOURCE_DIR}/po/check_catalogue.cmake)
foreach(language ${ARKENTA_LANGUAGES})
  add_test(NAME texts.catalog_is_complete_${language}.po
           COMMAND ${CMAKE_COMMAND} -DPO=${PROJECT_SOURCE_DIR}/po/${language}.po
                   -DTEMPLATE=${PROJECT_SOURCE_DIR}/po/arkenta.pot
                   -P ${check_catalogue})
endforeach()
# The check itself, on small catalogues of a small template: each fault is
# refused, naming the file and what to do.
set(cases
    "complete|^$"
    "untranslated|untranslated.po: 1 message\\(s\\) not translated:.msgid .&Scores."
    "untranslated_form|untranslated_form.po: 1 message\\(s\\) with a plural form not translated:.msgid .{count} result"
    "fuzzy|fuzzy.po: 1 fuzzy message\\(s\\) to review and confirm:.msgid .Hexahedron"
    "no_letter|no_letter.po:16: msgstr lacks the keyboard accelerator mark"
    "stale|stale.po is not in step with the template"
    "behind|behind.po is not in step with the template")
foreach(case ${cases})
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 said)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/texts/catalogue_checks)
  add_test(NAME texts.catalog_check_${name}
           COMMAND ${CMAKE_COMMAND} -DPO=${dir}/${name}.po
                   -DTEMPLATE=${dir}/template.pot -P ${check_catalogue})
  if(name STREQUAL "complete")
    continue()
  endif()
  # The message, and only with a failure.
  set_tests_properties(texts.catalog_check_${name} PROPERTIES
                       PASS_REGULAR_EXPRESSION "${said}")
endforeach()

add_test(NAME texts.template_is_up_to_date
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                 "-DDIRS=${ARKENTA_TEXT_SOURCE_DIRS}"
                 -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/texts/arkenta.pot
                 -DCHECK=${PROJECT_SOURCE_DIR}/po/arkenta.pot
                 -P ${PROJECT_SOURCE_DIR}/po/make_template.cmake)
