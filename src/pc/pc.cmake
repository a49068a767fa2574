# The platform layer's own parts: the font table generated from Debian's
# console font, zlib for screenshots, what both desktop hosts share
# (desktop/: the screenshots, the window's sizes, their part of the Host),
# and the SDL window host (the Win32 window host on Windows).

if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/web/web.cmake)
  return()
endif()

# Screenshots are PNG files deflated by zlib.
find_package(ZLIB REQUIRED)
target_link_libraries(arkenta_platform PUBLIC ZLIB::ZLIB)

# What the window host and the Win32 host share; neither knows the other.
file(GLOB ARKENTA_DESKTOP_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_LIST_DIR}/desktop/*.cpp)
add_library(arkenta_desktop STATIC ${ARKENTA_DESKTOP_SOURCES})
target_link_libraries(arkenta_desktop PUBLIC arkenta_platform)
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/win32/win32.cmake)
  return()
endif()

# --- The 8 x 14 font, generated at build time --------------------------------
set(ARKENTA_CONSOLE_FONT /usr/share/consolefonts/Lat15-VGA14.psf.gz
    CACHE FILEPATH "8 x 14 PSF1 console font the BIOS character set is made of")
if(NOT EXISTS ${ARKENTA_CONSOLE_FONT})
  message(FATAL_ERROR
    "The console font ${ARKENTA_CONSOLE_FONT} is missing. Install the Debian "
    "package console-setup-linux (make deps does), or point "
    "-DARKENTA_CONSOLE_FONT= at an 8 x 14 PSF1 font.")
endif()

# The step that makes it (its entry, make_bios_font, is in src/entries) is
# built before the platform library, which holds its output.
add_library(arkenta_font_tool STATIC
  ${CMAKE_CURRENT_LIST_DIR}/font_tool/bios_font_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pc_charset.cpp)
target_include_directories(arkenta_font_tool PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(arkenta_font_tool PUBLIC arkenta_files PRIVATE ZLIB::ZLIB)

set(ARKENTA_FONT_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/generated/bios_font.cpp)
add_custom_command(
  OUTPUT ${ARKENTA_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND make_bios_font ${ARKENTA_CONSOLE_FONT} ${ARKENTA_FONT_SOURCE}
  DEPENDS make_bios_font ${ARKENTA_CONSOLE_FONT}
  COMMENT "Generating the 8 x 14 BIOS font from ${ARKENTA_CONSOLE_FONT}"
  VERBATIM)
target_sources(arkenta_platform PRIVATE ${ARKENTA_FONT_SOURCE})

# --- The window host ---------------------------------------------------------
find_package(SDL2 REQUIRED)
file(GLOB ARKENTA_WINDOW_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_LIST_DIR}/window/*.cpp)
add_library(arkenta_window STATIC ${ARKENTA_WINDOW_SOURCES})
find_package(X11 REQUIRED)
# Xlib and its shared memory extension: the window image on X (shared with
# the server), the wait on the connection, and the error handler (a window
# destroyed from outside).
target_link_libraries(arkenta_window PUBLIC arkenta_desktop SDL2::SDL2
                                     PRIVATE X11::X11 X11::Xext)
if(ARKENTA_SANITIZE)
  # Compiled into each program that links the window host.
  target_sources(arkenta_window INTERFACE
                 ${CMAKE_CURRENT_LIST_DIR}/window/sanitizer/leak_suppressions.cpp)
endif()

# The page's key map is plain C++: the native tests check it against the
# window's.
add_library(arkenta_dom_keys STATIC ${CMAKE_CURRENT_LIST_DIR}/web/dom_key_map.cpp)
target_link_libraries(arkenta_dom_keys PUBLIC arkenta_platform)

# What the browser edition's build (emcmake, a folder of its own) takes from
# this one: the font source, the folder of the six data files and the
# icons' folder (tools/install draws them; the page's install icons).
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/web_inputs.cmake CONTENT
  "set(ARKENTA_FONT_SOURCE \"${ARKENTA_FONT_SOURCE}\")\nset(ARKENTA_DATA_DIR \"${ARKENTA_RUN_DIR}\")\nset(ARKENTA_ICON_DIR \"${CMAKE_BINARY_DIR}/install-files/icons\")\n")
