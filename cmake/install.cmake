# cmake --install: the programs, their six data files, the menu entry, the
# icons, the AppStream metainfo and the manual pages, in Debian's layout
# for games (the game in games/, its data in share/games/arkenta; the sheets
# tool, not a game, in bin/). The program finds its data folder from its own
# folder, so the prefix may be moved after installing.
include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/po/languages.cmake)

set(ARKENTA_INSTALL_GAMESDIR games CACHE STRING
    "Where the game is installed, relative to the prefix")
set(ARKENTA_INSTALL_GAMEDATADIR ${CMAKE_INSTALL_DATADIR}/games/arkenta
    CACHE STRING "Where the six data files are installed, relative to the prefix")
set(ARKENTA_APP_ID org.arkenta.Arkenta)

# The data folder as seen from the programs' folders: both must see it at
# the same place, since one search serves them.
file(RELATIVE_PATH data_from_games /${ARKENTA_INSTALL_GAMESDIR}
     /${ARKENTA_INSTALL_GAMEDATADIR})
file(RELATIVE_PATH data_from_bin /${CMAKE_INSTALL_BINDIR}
     /${ARKENTA_INSTALL_GAMEDATADIR})
if(NOT data_from_games STREQUAL data_from_bin)
  message(FATAL_ERROR "The games folder (${ARKENTA_INSTALL_GAMESDIR}) and the "
          "bin folder (${CMAKE_INSTALL_BINDIR}) must lie at the same depth")
endif()
set_property(TARGET arkenta_shapes APPEND PROPERTY COMPILE_DEFINITIONS
             ARKENTA_DATA_FROM_BIN="${data_from_games}")

set(ARKENTA_METAINFO_UNTRANSLATED ${ARKENTA_INSTALL_FILES}/untranslated.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/packaging/arkenta.metainfo.xml.in
               ${ARKENTA_METAINFO_UNTRANSLATED} @ONLY)
include(${PROJECT_SOURCE_DIR}/packaging/translations.cmake)

install(TARGETS arkenta RUNTIME DESTINATION ${ARKENTA_INSTALL_GAMESDIR})
install(TARGETS arkenta-sheets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(carried_files ${ARKENTA_DATA_FILES} ${ARKENTA_EXTRA_DATA_FILES})
list(TRANSFORM carried_files PREPEND ${ARKENTA_RUN_DIR}/
     OUTPUT_VARIABLE data_files)
install(FILES ${data_files} DESTINATION ${ARKENTA_INSTALL_GAMEDATADIR})
# The menu entry starts the installed program by its full name (a desktop
# session's PATH need not hold the games folder), so it is written when
# installing, for the prefix of that install: cmake --install --prefix may
# name another than the configured one.
install(CODE "
  set(ARKENTA_APP_ID \"${ARKENTA_APP_ID}\")
  set(ARKENTA_INSTALL_GAMESDIR \"${ARKENTA_INSTALL_GAMESDIR}\")
  set(ARKENTA_DESKTOP_TEMPLATE \"${ARKENTA_DESKTOP_TRANSLATED}\")
  set(ARKENTA_DESKTOP_STAGED \"${ARKENTA_INSTALL_FILES}/for-prefix\")
  set(ARKENTA_APPLICATIONS_DIR \"${CMAKE_INSTALL_DATADIR}/applications\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/install_desktop_entry.cmake\")
")
install(FILES ${ARKENTA_METAINFO_TRANSLATED}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icons are named after the application id, as the menu entry and the
# metainfo name them.
install(FILES ${ARKENTA_INSTALL_FILES}/icons/arkenta.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ARKENTA_APP_ID}.svg)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${ARKENTA_INSTALL_FILES}/icons/${size}x${size}/arkenta.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${ARKENTA_APP_ID}.png)
endforeach()
install(FILES ${ARKENTA_INSTALL_FILES}/man/arkenta.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${ARKENTA_INSTALL_FILES}/man/arkenta-sheets.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
foreach(language ${ARKENTA_LANGUAGES})
  install(FILES ${ARKENTA_INSTALL_FILES}/man/${language}/arkenta.6
          DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man6)
  install(FILES ${ARKENTA_INSTALL_FILES}/man/${language}/arkenta-sheets.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man1)
endforeach()
