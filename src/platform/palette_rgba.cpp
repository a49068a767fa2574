/*
 * Turns palette values into opaque 32-bit colours, alpha in the top byte, and converts a screen of
 * colour indices through a 16-entry table.
 */
#include "platform/palette_rgba.h"

#include "platform/adapter.h"
#include "platform/png_file.h"

namespace arkenta {

uint32_t argb_of_palette_value(uint8_t value) {
  const Rgb rgb = rgb_of_palette_value(value);
  return 0xFF000000u | (uint32_t{rgb.r} << 16) | (uint32_t{rgb.g} << 8) |
         uint32_t{rgb.b};
}

void palette_to_rgba(const uint8_t* pixels, const uint8_t palette[16],
                     uint32_t* out) {
  uint32_t lookup[16];
  for (int i = 0; i < 16; ++i) lookup[i] = argb_of_palette_value(palette[i]);
  for (int i = 0; i < ADAPTER_VISIBLE_BYTES; ++i) {
    // The mask keeps the index inside the table.
    out[i] = lookup[pixels[i] & 0x0F];
  }
}

}  // namespace arkenta
