/*
 * Decodes a PNG through libpng into one colour per pixel, with palette and indices as well for
 * indexed images. read_png opens the file and closes it on either outcome, while decode owns the
 * libpng structures. A libpng error travels through on_error, which stores the message and jumps
 * back into decode's failure branch.
 */
#include "support/png_reader.h"

#include <png.h>

#include <cstdio>

namespace arkenta {

namespace {

void on_error(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  // libpng does not allow an error handler to return, so control leaves by this jump.
  png_longjmp(png, 1);
}

bool decode(FILE* f, PngImage* image, std::string* message) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, message, on_error, nullptr);
  // A null png leaves info null too, so one test covers both failed allocations.
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    *message = "out of memory";
    return false;
  }
  // setjmp gives 0 when first called and nonzero when on_error jumps back here, so it must come
  // before the reading calls.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, f);
  // Bit depths below 8 become one byte per pixel; 16 bits are cut to 8.
  png_read_png(png, info, PNG_TRANSFORM_PACKING | PNG_TRANSFORM_STRIP_16,
               nullptr);
  image->width = png_get_image_width(png, info);
  image->height = png_get_image_height(png, info);
  image->bit_depth = png_get_bit_depth(png, info);
  const int type = png_get_color_type(png, info);
  const int channels = png_get_channels(png, info);
  image->indexed = type == PNG_COLOR_TYPE_PALETTE;
  if (image->indexed) {
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    for (int i = 0; i < count; ++i) {
      image->palette.push_back(
          {colours[i].red, colours[i].green, colours[i].blue});
    }
  }
  png_bytepp rows = png_get_rows(png, info);
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      // Samples are one byte each by now, so with 4 channels pixel 2 starts at byte 8.
      const png_bytep p = rows[y] + x * channels;
      if (image->indexed) {
        image->indices.push_back(p[0]);
        // An index past the end of the palette becomes black instead of reading outside the
        // vector.
        image->rgb.push_back(size_t{p[0]} < image->palette.size()
                                 ? image->palette[p[0]]
                                 : Rgb{0, 0, 0});
      } else if (type & PNG_COLOR_MASK_COLOR) {
        image->rgb.push_back({p[0], p[1], p[2]});
      } else {
        image->rgb.push_back({p[0], p[0], p[0]});
      }
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool read_png(const std::string& path, PngImage* image, std::string* error) {
  *image = PngImage();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    *error = path + ": cannot open";
    return false;
  }
  std::string message;
  const bool ok = decode(f, image, &message);
  std::fclose(f);
  if (!ok) *error = path + ": " + message;
  return ok;
}

}  // namespace arkenta
