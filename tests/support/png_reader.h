// Reading PNG files back in tests and test tools (libpng).
#pragma once

#include <string>
#include <vector>

#include "presentation/png_file.h"

namespace arkenta {

struct PngImage {
  int width = 0, height = 0;
  int bit_depth = 0;
  bool indexed = false;
  std::vector<Rgb> palette;      // indexed images only
  std::vector<uint8_t> indices;  // indexed images only, width x height
  std::vector<Rgb> rgb;          // every image: width x height colours
};

// Reads any PNG; false and the reason in *error when it cannot.
bool read_png(const std::string& path, PngImage* image, std::string* error);

}  // namespace arkenta
