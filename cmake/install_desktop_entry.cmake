# Run by cmake --install: writes the menu entry for the prefix being
# installed into (CMAKE_INSTALL_PREFIX as the install sees it) and installs
# it. It passes through a file of the build folder, removed again, so that
# file(INSTALL) adds DESTDIR and lists it in install_manifest.txt as it does
# for every other file.
#
# Set by the install rule: ARKENTA_APP_ID, ARKENTA_INSTALL_GAMESDIR,
# ARKENTA_DESKTOP_TEMPLATE, ARKENTA_DESKTOP_STAGED (a folder of the build
# folder), ARKENTA_APPLICATIONS_DIR.
if(IS_ABSOLUTE "${ARKENTA_INSTALL_GAMESDIR}")
  set(game "${ARKENTA_INSTALL_GAMESDIR}/arkenta")
else()
  set(game "${CMAKE_INSTALL_PREFIX}/${ARKENTA_INSTALL_GAMESDIR}/arkenta")
endif()
# Exec= splits at spaces: a path with a space or a character of its own
# meaning is quoted, and in quotes ", `, $ and \ are escaped with a
# backslash, which the entry's string itself writes as \\.
if(game MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\\\\\1" game "${game}")
  set(game "\"${game}\"")
endif()
set(ARKENTA_GAME_PATH "${game}")
# A folder of its own for each destination: installs into two prefixes at
# once do not share the file.
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(staged "${ARKENTA_DESKTOP_STAGED}/${destination}/${ARKENTA_APP_ID}.desktop")
configure_file("${ARKENTA_DESKTOP_TEMPLATE}" "${staged}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${ARKENTA_APPLICATIONS_DIR}"
     TYPE FILE FILES "${staged}")
file(REMOVE_RECURSE "${ARKENTA_DESKTOP_STAGED}/${destination}")
