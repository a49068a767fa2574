// Writing the 640 x 350 picture of a page as an indexed PNG.
#pragma once

#include <cstdint>
#include <string>

#include "files/file_writer.h"
#include "presentation/palette_rgba.h"

namespace arkenta {

// Encodes width x height colour indices (0-15) as an 8-bit indexed PNG
// whose 16-entry palette holds the colours of the 6-bit palette values.
// False, and why in *error, when it cannot be made.
bool encode_indexed_png(const uint8_t* pixels, int width, int height,
                        const uint8_t palette[16], std::string* png,
                        std::string* error);

// Encodes the picture and saves it through the file writer. With
// SAVE_NEW_ONLY an existing name fails the save (*failure_number EEXIST),
// so that a caller can try the next free name. Returns false and says why
// in *error ("<path>: <reason>") when the file cannot be written.
bool write_indexed_png(const std::string& path, const uint8_t* pixels,
                       int width, int height, const uint8_t palette[16],
                       std::string* error, SaveMode mode = SAVE_REPLACING,
                       int* failure_number = nullptr);

}  // namespace arkenta
