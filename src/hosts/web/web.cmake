# The browser edition, built by emcmake in a folder of its own: the program
# compiled to WebAssembly behind the web host, and the page around it. The
# six data files and the icons come from the native build
# (ARKENTA_NATIVE_BUILD, src/pc/pc.cmake), which generates them.

set(ARKENTA_WEB_OUT "${CMAKE_BINARY_DIR}/page" CACHE PATH
    "Where the page goes: index.html and what it loads")
set(ARKENTA_PAGE_DIR ${PROJECT_SOURCE_DIR}/src/page)

# The web host: the browser behind the host interface (the program's entry,
# which puts the shell on it, is in src/entries).
add_library(arkenta_web_host STATIC
  ${CMAKE_CURRENT_LIST_DIR}/web_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dom_key_map.cpp)
target_link_libraries(arkenta_web_host PUBLIC arkenta_presentation)

# The page: index.html (its keys table taken from the README), its style and
# scripts, the six data files as one script of their own, the manifest with
# its two icons and the service worker that keeps it all for offline use.
# Every file of the page's folder goes into the page (index.html and sw.js
# filled in, the scripts joined into page.js and worker.js).
file(GLOB ARKENTA_PAGE_FILES CONFIGURE_DEPENDS RELATIVE ${ARKENTA_PAGE_DIR}
     ${ARKENTA_PAGE_DIR}/*)
list(TRANSFORM ARKENTA_PAGE_FILES PREPEND ${ARKENTA_PAGE_DIR}/
     OUTPUT_VARIABLE ARKENTA_PAGE_SOURCES)
list(APPEND ARKENTA_PAGE_SOURCES
  ${ARKENTA_ICON_DIR}/192x192/arkenta.png
  ${ARKENTA_ICON_DIR}/512x512/arkenta.png
  ${CMAKE_SOURCE_DIR}/README.md
  ${CMAKE_SOURCE_DIR}/tools/web/make_page.mjs)
# The catalogs: the page's texts in each language.
include(${CMAKE_SOURCE_DIR}/po/languages.cmake)
foreach(language ${ARKENTA_LANGUAGES})
  list(APPEND ARKENTA_PAGE_SOURCES ${CMAKE_SOURCE_DIR}/po/${language}.po)
endforeach()
set(ARKENTA_CARRIED_FILES ${ARKENTA_DATA_FILES} ${ARKENTA_EXTRA_DATA_FILES})
list(TRANSFORM ARKENTA_CARRIED_FILES PREPEND ${ARKENTA_DATA_DIR}/
     OUTPUT_VARIABLE ARKENTA_DATA_PATHS)
add_custom_command(
  OUTPUT ${ARKENTA_WEB_OUT}/index.html ${ARKENTA_WEB_OUT}/page.js
         ${ARKENTA_WEB_OUT}/worker.js ${ARKENTA_WEB_OUT}/sw.js
         ${ARKENTA_WEB_OUT}/arkenta-data.js
         ${ARKENTA_WEB_OUT}/icon-192.png ${ARKENTA_WEB_OUT}/icon-512.png
  COMMAND node ${CMAKE_SOURCE_DIR}/tools/web/make_page.mjs
          --page ${ARKENTA_PAGE_DIR}
          --readme ${CMAKE_SOURCE_DIR}/README.md
          --data ${ARKENTA_DATA_DIR}
          --po ${CMAKE_SOURCE_DIR}/po
          --icons ${ARKENTA_ICON_DIR}
          --out ${ARKENTA_WEB_OUT}
          --version ${PROJECT_VERSION}
  # The program too: the service worker's release name hashes it.
  DEPENDS ${ARKENTA_PAGE_SOURCES} ${ARKENTA_DATA_PATHS} arkenta_web
  COMMENT "Writing the page into ${ARKENTA_WEB_OUT}"
  VERBATIM)
add_custom_target(arkenta_page ALL DEPENDS ${ARKENTA_WEB_OUT}/index.html)
