/*
 * Builds a PNG wholly in memory and only then hands it to save_file(), so a picture that cannot be
 * encoded does not touch the path. encode() drives libpng through the callbacks above it: the
 * output gathers in one string, and an error leaves its text in another before control jumps back
 * into encode(), which frees the libpng structures and returns false.
 */
#include "platform/png_file.h"

#include <png.h>

#include <cerrno>
#include <vector>

namespace arkenta {

namespace {

void on_png_error(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error != nullptr) *error = message;
  // libpng requires that an error handler does not return; the jump lands at the setjmp in
  // encode().
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::string*>(png_get_io_ptr(png));
  bytes->append(reinterpret_cast<const char*>(data), length);
}

void no_flush(png_structp) {}

// libpng reports errors by longjmp, so this function keeps no state that
// changes after the setjmp.
bool encode(std::string* bytes, const uint8_t* pixels, int width, int height,
            const png_color* colours, std::string* message) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, message,
                                            on_png_error, on_png_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    *message = "out of memory";
    return false;
  }
  // Built before the setjmp, so that an error's jump back skips no destructor and both returns
  // after it free the buffer.
  std::vector<uint8_t> row(static_cast<size_t>(width));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, bytes, append_bytes, no_flush);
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

bool encode_indexed_png(const uint8_t* pixels, int width, int height,
                        const uint8_t palette[16], std::string* png,
                        std::string* error) {
  // After a failure part way through, the string may still hold the bytes written so far, so only
  // a true result makes it usable.
  png->clear();
  if (width <= 0 || height <= 0) {
    *error = "empty picture";
    return false;
  }
  png_color colours[16];
  for (int i = 0; i < 16; ++i) {
    const Rgb rgb = rgb_of_palette_value(palette[i]);
    colours[i] = png_color{rgb.r, rgb.g, rgb.b};
  }
  return encode(png, pixels, width, height, colours, error);
}

bool write_indexed_png(const std::string& path, const uint8_t* pixels,
                       int width, int height, const uint8_t palette[16],
                       std::string* error, SaveMode mode, int* failure_number) {
  std::string png, message;
  SaveFailure failure;
  if (!encode_indexed_png(pixels, width, height, palette, &png, &message)) {
    failure.message = path + ": " + message;
  } else if (save_file(path, png, &failure, mode)) {
    return true;
  }
  // Both details are optional, and a null pointer leaves one out. When the encoding failed, the
  // number is the one SaveFailure starts with, since save_file() was not called.
  if (error != nullptr) *error = failure.message;
  if (failure_number != nullptr) *failure_number = failure.number;
  return false;
}

}  // namespace arkenta
