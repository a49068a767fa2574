# The hosts on Windows (mingw-w64, a build folder of its own, which takes
# the font source and the six data files from the native build as the
# browser edition's does): the window host is the Win32 one.

# The window host: the Win32 window, on what the desktop hosts share
# (desktop/: the screenshots, the window's sizes).
file(GLOB ARKENTA_WIN32_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_library(arkenta_window STATIC ${ARKENTA_WIN32_SOURCES})
target_link_libraries(arkenta_window PUBLIC arkenta_desktop
                                     PRIVATE gdi32 user32 winmm)

# The record finds %APPDATA% through the shell when the variable is unset.
target_link_libraries(arkenta_record PRIVATE shell32 ole32)
