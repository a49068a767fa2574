# The menu entry's and the metainfo's texts in every language of the
# catalogues: msgfmt merges each po/<code>.po into them at build time, into
# ARKENTA_DESKTOP_TRANSLATED (a template still, for the install's prefix)
# and ARKENTA_METAINFO_TRANSLATED, from the metainfo configured into
# ARKENTA_METAINFO_UNTRANSLATED.
find_program(MSGFMT msgfmt REQUIRED)
set(packaging_po)
foreach(language ${ARKENTA_LANGUAGES})
  list(APPEND packaging_po ${PROJECT_SOURCE_DIR}/po/${language}.po)
endforeach()
string(REPLACE ";" "," packaging_languages "${ARKENTA_LANGUAGES}")
set(ARKENTA_DESKTOP_TRANSLATED ${ARKENTA_INSTALL_FILES}/arkenta.desktop.in)
set(ARKENTA_METAINFO_TRANSLATED
    ${ARKENTA_INSTALL_FILES}/${ARKENTA_APP_ID}.metainfo.xml)
add_custom_command(
  OUTPUT ${ARKENTA_DESKTOP_TRANSLATED} ${ARKENTA_METAINFO_TRANSLATED}
  COMMAND ${CMAKE_COMMAND} -DMSGFMT=${MSGFMT}
          -DLANGUAGES=${packaging_languages} -DPO_DIR=${PROJECT_SOURCE_DIR}/po
          -DDESKTOP=${PROJECT_SOURCE_DIR}/packaging/arkenta.desktop.in
          -DDESKTOP_OUT=${ARKENTA_DESKTOP_TRANSLATED}
          -DMETAINFO=${ARKENTA_METAINFO_UNTRANSLATED}
          -DMETAINFO_OUT=${ARKENTA_METAINFO_TRANSLATED}
          -P ${PROJECT_SOURCE_DIR}/packaging/merge_translations.cmake
  DEPENDS ${packaging_po} ${PROJECT_SOURCE_DIR}/packaging/arkenta.desktop.in
          ${ARKENTA_METAINFO_UNTRANSLATED}
          ${PROJECT_SOURCE_DIR}/packaging/merge_translations.cmake
  COMMENT "Merging the catalogues' languages into the menu entry and the metainfo"
  VERBATIM)
add_custom_target(packaging_translations ALL
                  DEPENDS ${ARKENTA_DESKTOP_TRANSLATED}
                          ${ARKENTA_METAINFO_TRANSLATED})
