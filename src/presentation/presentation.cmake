# Screenshots are PNG files deflated by zlib. The browser has no libpng: the
# page encodes its screenshots itself (png_file.cpp is left out there).
if(NOT EMSCRIPTEN)
  find_package(ZLIB REQUIRED)
  target_link_libraries(arkenta_presentation PUBLIC ZLIB::ZLIB)
endif()
