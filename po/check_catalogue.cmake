# Checks one language's catalogue against the template:
#   cmake -DPO=<po/de.po> -DTEMPLATE=<po/arkenta.pot> -P check_catalogue.cmake
# It fails, naming the file, when msgfmt --check refuses it (its header, its
# plural forms, a format that differs, a menu item without its one "&"),
# when a message is fuzzy or untranslated, and when it is not in step with
# the template (msgmerge would change it: a message new or gone, a moved
# source); `make pot` brings every catalogue in step.
find_program(MSGFMT msgfmt REQUIRED)
find_program(MSGMERGE msgmerge REQUIRED)
find_program(MSGATTRIB msgattrib REQUIRED)
get_filename_component(name ${PO} NAME)

# The reason as it is, unwrapped, and a failed status.
function(refuse text)
  message(NOTICE "${text}")
  message(FATAL_ERROR "${name} is refused")
endfunction()

execute_process(
  COMMAND ${MSGFMT} --check --check-accelerators=& --statistics
          -o /dev/null ${PO}
  RESULT_VARIABLE refused OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(refused)
  refuse("${name}: msgfmt --check refuses it:\n${said}")
endif()

# The messages msgattrib picks, their msgids only, for the failure's text.
function(listed option out)
  execute_process(COMMAND ${MSGATTRIB} ${option} --no-obsolete --no-wrap
                          --no-location ${PO}
                  OUTPUT_VARIABLE picked)
  string(REGEX MATCHALL "\nmsgid \"[^\n]+" ids "\n${picked}")
  list(REMOVE_AT ids 0)  # the header
  list(JOIN ids "" ids)
  set(${out} "${ids}" PARENT_SCOPE)
endfunction()
if(said MATCHES "([0-9]+) fuzzy")
  listed(--only-fuzzy ids)
  refuse("${name}: ${CMAKE_MATCH_1} fuzzy message(s) to review and \
confirm:${ids}")
endif()
if(said MATCHES "([0-9]+) untranslated")
  listed(--untranslated ids)
  refuse("${name}: ${CMAKE_MATCH_1} message(s) not translated:${ids}")
endif()

# msgfmt counts a message of plural forms as translated when its first form
# is: each form must be.
file(READ ${PO} catalogue)
string(REGEX MATCHALL
       "\nmsgid \"[^\n]*\"\nmsgid_plural[^\n]*\n(msgstr\\[[0-9]+\\] \"[^\n]*\"\n)*msgstr\\[[0-9]+\\] \"\"(\n\n|\n?$)"
       empty "${catalogue}")
if(empty)
  list(LENGTH empty count)
  string(REGEX MATCHALL "\nmsgid \"[^\n]*" ids "${empty}")
  list(JOIN ids "" ids)
  refuse("${name}: ${count} message(s) with a plural form not \
translated:${ids}")
endif()

string(RANDOM LENGTH 8 tag)
set(merged ${CMAKE_CURRENT_BINARY_DIR}/${name}.${tag}.merged)
execute_process(
  COMMAND ${MSGMERGE} --quiet --no-fuzzy-matching -o ${merged} ${PO}
          ${TEMPLATE}
  RESULT_VARIABLE failed ERROR_VARIABLE said)
if(failed)
  file(REMOVE ${merged})
  refuse("${name}: msgmerge cannot merge it:\n${said}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${PO} ${merged}
                RESULT_VARIABLE differ)
if(differ)
  execute_process(COMMAND diff -u ${PO} ${merged})
  file(REMOVE ${merged})
  refuse("${name} is not in step with the template ${TEMPLATE} (the \
difference above is what msgmerge makes of it): run make pot, then \
translate what it leaves empty or fuzzy")
endif()
file(REMOVE ${merged})
