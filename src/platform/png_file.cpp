#include "platform/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace arkenta {

namespace {

void on_png_error(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error != nullptr) *error = message;
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp, so this function keeps no state that
// changes after the setjmp.
bool encode_png(FILE* file, const uint8_t* pixels, int width, int height,
                const png_color* colours, std::string* message) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, message,
                                            on_png_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    *message = "out of memory";
    return false;
  }
  std::vector<uint8_t> row(static_cast<size_t>(width));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const uint8_t* source = pixels + static_cast<size_t>(y) * width;
    // Indices above 15 would point past the 16-entry palette.
    for (int x = 0; x < width; ++x) row[x] = source[x] & 0x0F;
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_indexed_png(const std::string& path, const uint8_t* pixels,
                       int width, int height, const uint8_t palette[16],
                       std::string* error) {
  std::string message;
  bool ok = false;
  if (width <= 0 || height <= 0) {
    message = "empty picture";
  } else if (FILE* file = std::fopen(path.c_str(), "wb"); file == nullptr) {
    message = std::strerror(errno);
  } else {
    png_color colours[16];
    for (int i = 0; i < 16; ++i) {
      const Rgb rgb = rgb_of_palette_value(palette[i]);
      colours[i] = png_color{rgb.r, rgb.g, rgb.b};
    }
    ok = encode_png(file, pixels, width, height, colours, &message);
    if (std::fclose(file) != 0 && ok) {
      ok = false;
      message = std::strerror(errno);
    }
    if (!ok) std::remove(path.c_str());
  }
  if (!ok && error != nullptr) *error = path + ": " + message;
  return ok;
}

}  // namespace arkenta
