# Makes the template of the texts' catalogue from the code with xgettext:
#   cmake -DSOURCE_DIR=<repo> -DDIRS="src/shell;..." -DOUTPUT=<file.pot>
#         [-DCHECK=<po/arkenta.pot>] -P make_template.cmake
# With CHECK, the new template is compared with that file, and a difference
# fails ("run make pot"). The template carries no creation date, so that the
# same code always gives the same file. Without CHECK, every language's
# catalogue (po/languages.cmake) is merged with the new template: a new
# message comes in empty, or fuzzy beside the old one's translation when it
# resembles one (the previous English shown), for the translator to finish.
find_program(XGETTEXT xgettext REQUIRED)
set(sources)
foreach(dir ${DIRS})
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${dir}/*.cpp
       ${SOURCE_DIR}/${dir}/*.h)
  list(APPEND sources ${found})
endforeach()
list(SORT sources)
execute_process(
  COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --add-location=file
          --keyword= --keyword=text --keyword=text_marker
          --keyword=plural_text:1,2 --add-comments=TRANSLATORS:
          --package-name=arkenta --msgid-bugs-address=
          --output=${OUTPUT}.new ${sources}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "xgettext failed")
endif()
# The page's texts join them: its scripts and what its packing writes into
# it, marked with pageText() (shown) and pageTextMarker() (shown later).
file(GLOB page_sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/page/*.js)
list(SORT page_sources)
list(APPEND page_sources tools/web/make_page.mjs)
execute_process(
  COMMAND ${XGETTEXT} --join-existing --language=JavaScript --from-code=UTF-8
          --add-location=file --keyword= --keyword=pageText
          --keyword=pageTextMarker --add-comments=TRANSLATORS:
          --package-name=arkenta --msgid-bugs-address= --output=${OUTPUT}.new
          ${page_sources}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "xgettext failed on the page's scripts")
endif()
# The page's keys table is the README's: its cells, written out marked by
# the packing, are read as JavaScript under the README's name.
find_program(NODE node REQUIRED)
set(keys_dir ${OUTPUT}.keys)
file(MAKE_DIRECTORY ${keys_dir})
execute_process(
  COMMAND ${NODE} ${SOURCE_DIR}/tools/web/make_page.mjs --keys-texts
          ${keys_dir}/README.md --readme ${SOURCE_DIR}/README.md
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "make_page.mjs could not list the keys table's texts")
endif()
execute_process(
  COMMAND ${XGETTEXT} --join-existing --language=JavaScript --from-code=UTF-8
          --add-location=file --keyword= --keyword=pageTextMarker
          --add-comments=TRANSLATORS: --package-name=arkenta
          --msgid-bugs-address= --output=${OUTPUT}.new README.md
  WORKING_DIRECTORY ${keys_dir}
  RESULT_VARIABLE failed)
file(REMOVE_RECURSE ${keys_dir})
if(failed)
  message(FATAL_ERROR "xgettext failed on the keys table's texts")
endif()
# The menu entry's and the metainfo's texts join them (xgettext knows both
# kinds of file by their names).
execute_process(
  COMMAND ${XGETTEXT} --join-existing --from-code=UTF-8 --add-location=file
          --add-comments=TRANSLATORS: --package-name=arkenta
          --msgid-bugs-address= --output=${OUTPUT}.new
          packaging/arkenta.desktop.in packaging/arkenta.metainfo.xml.in
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "xgettext failed on the packaging's files")
endif()
file(READ ${OUTPUT}.new pot)
string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"\n" "" pot "${pot}")
string(REPLACE "charset=CHARSET" "charset=UTF-8" pot "${pot}")
# English, the source language, has two forms: one, and any other count.
string(REPLACE "nplurals=INTEGER; plural=EXPRESSION;"
       "nplurals=2; plural=(n != 1);" pot "${pot}")
string(REPLACE "# SOME DESCRIPTIVE TITLE." "# The texts of Arkenta." pot "${pot}")
file(WRITE ${OUTPUT} "${pot}")
file(REMOVE ${OUTPUT}.new)

# Every note to translators reaches the template: xgettext keeps a comment
# only on the line just above the text's own line.
set(lost)
foreach(source ${sources})
  file(STRINGS ${SOURCE_DIR}/${source} notes REGEX "// TRANSLATORS:")
  foreach(note ${notes})
    string(REGEX REPLACE ".*// (TRANSLATORS:.*)$" "\\1" note "${note}")
    string(STRIP "${note}" note)
    string(FIND "${pot}" "#. ${note}" at)
    if(at EQUAL -1)
      string(APPEND lost "\n  ${source}: ${note}")
    endif()
  endforeach()
endforeach()
if(lost)
  message(FATAL_ERROR "These notes to translators do not reach the template "
                      "(put each on the line just above the text it is "
                      "for):${lost}")
endif()
if(DEFINED CHECK)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${CHECK}
                  RESULT_VARIABLE differ)
  if(differ)
    execute_process(COMMAND diff -u ${CHECK} ${OUTPUT})
    message(FATAL_ERROR "${CHECK} is not the template of the code's texts: "
                        "run make pot")
  endif()
endif()
if(NOT DEFINED CHECK)
  find_program(MSGMERGE msgmerge REQUIRED)
  include(${SOURCE_DIR}/po/languages.cmake)
  foreach(language ${ARKENTA_LANGUAGES})
    execute_process(
      COMMAND ${MSGMERGE} --quiet --previous --update --backup=none
              ${SOURCE_DIR}/po/${language}.po ${OUTPUT}
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "msgmerge failed on po/${language}.po")
    endif()
  endforeach()
endif()
