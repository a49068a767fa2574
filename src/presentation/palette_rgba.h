// Turning a page's colour indices into 32-bit colours for a window.
#pragma once

#include <cstdint>

#include "pc/pixel_rect.h"

namespace arkenta {

// The 8-bit RGB of a 6-bit palette value: each primary is 0x55 times
// (2 x its two-thirds bit + its one-third bit).
struct Rgb {
  uint8_t r, g, b;
};
Rgb rgb_of_palette_value(uint8_t value);

// The 32-bit colour of a 6-bit palette value: 0xAARRGGBB with alpha 0xFF
// (SDL's ARGB8888 as a native word).
uint32_t argb_of_palette_value(uint8_t value);

// A palette's 16 colours made ready for converting rows: as words, and as
// four 16-byte tables, one per byte of the word.
struct PaletteLookup {
  uint32_t words[16];
  alignas(16) uint8_t bytes[4][16];
};
void make_palette_lookup(const uint8_t palette[16], PaletteLookup* lookup);

// Converts count colour indices (the low 4 bits count) into words.
void palette_to_rgba_row(const uint8_t* pixels, const PaletteLookup& lookup,
                         uint32_t* out, int count);

// Converts the 640 x 350 visible pixels (colour indices, only the low 4 bits
// count) through 16 palette registers into 640 x 350 0xAARRGGBB words.
void palette_to_rgba(const uint8_t* pixels, const uint8_t palette[16],
                     uint32_t* out);

// The same for the pixels of one rectangle only: pixels and out are both
// whole 640 x 350 pictures, and out changes only inside rect.
void palette_to_rgba_rect(const uint8_t* pixels, const uint8_t palette[16],
                          const PixelRect& rect, uint32_t* out);

}  // namespace arkenta
