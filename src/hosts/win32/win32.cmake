# The platform layer on Windows (mingw-w64, a build folder of its own): the
# font source and the six data files come from the native build
# (ARKENTA_NATIVE_BUILD), which generates them, as for the browser edition;
# the window host is the Win32 one.
set(ARKENTA_NATIVE_BUILD "" CACHE PATH "The native build folder")
if(NOT EXISTS "${ARKENTA_NATIVE_BUILD}/web_inputs.cmake")
  message(FATAL_ERROR "ARKENTA_NATIVE_BUILD must name a configured native "
                      "build folder (make windows does this)")
endif()
include(${ARKENTA_NATIVE_BUILD}/web_inputs.cmake)
target_sources(arkenta_platform PRIVATE ${ARKENTA_FONT_SOURCE})

# The window host: the Win32 window, on what the desktop hosts share
# (desktop/: the screenshots, the window's sizes).
file(GLOB ARKENTA_WIN32_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(arkenta_window STATIC ${ARKENTA_WIN32_SOURCES})
target_link_libraries(arkenta_window PUBLIC arkenta_desktop
                                     PRIVATE gdi32 user32 winmm)

# The record finds %APPDATA% through the shell when the variable is unset.
target_link_libraries(arkenta_record PRIVATE shell32 ole32)
