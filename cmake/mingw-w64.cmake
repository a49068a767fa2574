# Cross-building for 64-bit Windows with Debian's mingw-w64 (the POSIX
# threads flavour, for std::thread and std::mutex), everything linked
# statically so that the exe needs no DLL beyond Windows' own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ARKENTA_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${ARKENTA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ARKENTA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ARKENTA_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ARKENTA_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# localtime_r as on POSIX systems. GCC 12 warns of an overlap that cannot
# happen when it inlines a string's "-" + std::to_string(n) for this target
# (its bug 105329).
set(CMAKE_CXX_FLAGS_INIT "-D_POSIX_THREAD_SAFE_FUNCTIONS=200112L -Wno-restrict")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# A release exe carries no symbols.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
# Programs built here run under wine (tests, the build's own steps).
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
# zlib from Debian's mingw package, the static library.
set(ZLIB_LIBRARY /usr/${ARKENTA_MINGW}/lib/libz.a CACHE FILEPATH "")
set(ZLIB_INCLUDE_DIR /usr/${ARKENTA_MINGW}/include CACHE PATH "")
