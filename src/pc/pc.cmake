# The emulated PC's own part: its 8 x 14 font, a table generated at build
# time from Debian's console font. The browser's and the Windows edition's
# builds (emcmake and mingw-w64, folders of their own) take the generated
# source, with the six data files and the icons, from the native build
# (ARKENTA_NATIVE_BUILD), which makes them.

if(EMSCRIPTEN OR WIN32)
  set(ARKENTA_NATIVE_BUILD "" CACHE PATH "The native build folder")
  if(NOT EXISTS "${ARKENTA_NATIVE_BUILD}/web_inputs.cmake")
    message(FATAL_ERROR "ARKENTA_NATIVE_BUILD must name a configured native "
                        "build folder (make web and make windows do this)")
  endif()
  include(${ARKENTA_NATIVE_BUILD}/web_inputs.cmake)
  target_sources(arkenta_pc PRIVATE ${ARKENTA_FONT_SOURCE})
  return()
endif()

set(ARKENTA_CONSOLE_FONT /usr/share/consolefonts/Lat15-VGA14.psf.gz
    CACHE FILEPATH "8 x 14 PSF1 console font the BIOS character set is made of")
if(NOT EXISTS ${ARKENTA_CONSOLE_FONT})
  message(FATAL_ERROR
    "The console font ${ARKENTA_CONSOLE_FONT} is missing. Install the Debian "
    "package console-setup-linux (make deps does), or point "
    "-DARKENTA_CONSOLE_FONT= at an 8 x 14 PSF1 font.")
endif()

# The step that makes it (its entry, make_bios_font, is in src/entries) is
# built before the PC's library, which holds its output.
find_package(ZLIB REQUIRED)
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
target_sources(arkenta_pc PRIVATE ${ARKENTA_FONT_SOURCE})

# What the browser's and the Windows edition's builds take from this one:
# the font source, the folder of the six data files and the icons' folder
# (tools/install draws them; the page's install icons).
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/web_inputs.cmake CONTENT
  "set(ARKENTA_FONT_SOURCE \"${ARKENTA_FONT_SOURCE}\")\nset(ARKENTA_DATA_DIR \"${ARKENTA_RUN_DIR}\")\nset(ARKENTA_ICON_DIR \"${CMAKE_BINARY_DIR}/install-files/icons\")\n")
