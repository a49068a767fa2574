# The catalogues of the texts' layer: the po/<code>.po files turned into the
# table the lookup reads (catalog_tables.cpp) by po_to_table, a step of the
# native build. The browser's and Windows' builds take the native build's
# table, as they take its font.
include(${PROJECT_SOURCE_DIR}/po/languages.cmake)
if(EMSCRIPTEN OR WIN32)
  include(${ARKENTA_NATIVE_BUILD}/catalogue_inputs.cmake)
  target_sources(arkenta_texts PRIVATE ${ARKENTA_CATALOGUE_SOURCE})
  return()
endif()

add_library(arkenta_po_tool STATIC
  ${CMAKE_CURRENT_LIST_DIR}/po_tool/po_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plural_rule.cpp)
target_include_directories(arkenta_po_tool PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(arkenta_po_tool PUBLIC arkenta_files)

set(po_files)
foreach(language ${ARKENTA_LANGUAGES})
  list(APPEND po_files ${PROJECT_SOURCE_DIR}/po/${language}.po)
endforeach()
set(ARKENTA_CATALOGUE_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/generated/catalog_tables.cpp)
add_custom_command(
  OUTPUT ${ARKENTA_CATALOGUE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND po_to_table ${ARKENTA_CATALOGUE_SOURCE} CATALOGUES ${po_files}
  DEPENDS po_to_table ${po_files} ${PROJECT_SOURCE_DIR}/po/languages.cmake
  COMMENT "Making the texts' catalogs from the .po files"
  VERBATIM)
target_sources(arkenta_texts PRIVATE ${ARKENTA_CATALOGUE_SOURCE})
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/catalogue_inputs.cmake CONTENT
  "set(ARKENTA_CATALOGUE_SOURCE \"${ARKENTA_CATALOGUE_SOURCE}\")\n")

# The template po/arkenta.pot, made from the code: `make pot` (the target
# arkenta_pot) writes it, and the test texts.template_is_up_to_date fails
# when the code's texts differ from it.
set(ARKENTA_TEXT_SOURCE_DIRS src/texts src/shell src/quiz tools/sheets tools/install
    CACHE INTERNAL "")
add_custom_target(arkenta_pot
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          "-DDIRS=${ARKENTA_TEXT_SOURCE_DIRS}"
          -DOUTPUT=${PROJECT_SOURCE_DIR}/po/arkenta.pot
          -P ${PROJECT_SOURCE_DIR}/po/make_template.cmake
  COMMENT "Making po/arkenta.pot from the code's texts"
  VERBATIM)
