// Writing the 640 x 350 picture of a page as an indexed PNG.
#pragma once

#include <cstdint>
#include <string>

#include "platform/palette_rgba.h"

namespace arkenta {

// Writes width x height colour indices (0-15) as an 8-bit indexed PNG whose
// 16-entry palette holds the colours of the 6-bit palette values. Returns
// false and says why in *error when the file cannot be written.
bool write_indexed_png(const std::string& path, const uint8_t* pixels,
                       int width, int height, const uint8_t palette[16],
                       std::string* error);

}  // namespace arkenta
