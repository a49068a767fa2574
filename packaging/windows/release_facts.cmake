# What the exe's version resource, the zip and the installer say of the
# release, each from one place:
#   ARKENTA_COPYRIGHT  the copyright line of LICENSE
#   ARKENTA_AUTHORS    its holder, "the Arkenta authors"
#   ARKENTA_PUBLISHER  the same name as a heading, "The Arkenta authors"
#   ARKENTA_SOURCE_DATE_EPOCH
#                      the time every file of a release carries: the
#                      variable of that name if set, else the last commit's,
#                      else that of CMakeLists.txt (a tarball made by
#                      git archive gives its files the commit's time)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE ARKENTA_COPYRIGHT
     REGEX "^Copyright \\(c\\) [0-9]+ .+" LIMIT_COUNT 1)
if(NOT ARKENTA_COPYRIGHT MATCHES "^Copyright \\(c\\) [0-9]+ (.+)$")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) YEAR NAME\"")
endif()
set(ARKENTA_AUTHORS ${CMAKE_MATCH_1})
string(SUBSTRING "${ARKENTA_AUTHORS}" 0 1 first)
string(SUBSTRING "${ARKENTA_AUTHORS}" 1 -1 rest)
string(TOUPPER "${first}" first)
set(ARKENTA_PUBLISHER "${first}${rest}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/LICENSE)

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ARKENTA_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(
    COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE ARKENTA_SOURCE_DATE_EPOCH
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE git_status)
  if(NOT git_status EQUAL 0 OR NOT ARKENTA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt
         ARKENTA_SOURCE_DATE_EPOCH "%s" UTC)
  endif()
endif()
