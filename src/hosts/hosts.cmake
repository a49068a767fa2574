# The hosts, each a library of its own: the browser's (web/), what the two
# desktop hosts share (desktop/: the screenshots, the window's sizes, their
# part of the Host), the SDL window host (window/) or, on Windows, the Win32
# one (win32/). The scripted host is the folder's own library.

if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/web/web.cmake)
  return()
endif()

# What the window host and the Win32 host share; neither knows the other.
file(GLOB ARKENTA_DESKTOP_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_LIST_DIR}/desktop/*.cpp)
add_library(arkenta_desktop STATIC ${ARKENTA_DESKTOP_SOURCES})
target_link_libraries(arkenta_desktop PUBLIC arkenta_presentation)
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/win32/win32.cmake)
  return()
endif()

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
target_link_libraries(arkenta_dom_keys PUBLIC arkenta_pc)
