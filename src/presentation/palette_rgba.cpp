/*
 * Colour indices become 32-bit words in two steps: the sixteen palette values are first expanded
 * into a PaletteLookup, then pixels are translated by table lookup alone. The whole-picture and
 * rectangle conversions build their own lookup, while the row conversion relies on one the caller
 * has already filled. All of them go through convert, which chooses a vector or a plain loop at
 * run time; both loops give the same words.
 */
#include "presentation/palette_rgba.h"

#include "pc/screen_size.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ARKENTA_HAVE_SSSE3_PATH 1
#endif

namespace arkenta {

Rgb rgb_of_palette_value(uint8_t value) {
  // Each primary: (two-thirds bit, one-third bit).
  const auto level = [value](uint8_t two_thirds, uint8_t one_third) {
    // For value 0x14, red has only its two-thirds bit (0xAA), green only its one-third bit (0x55)
    // and blue neither (0), so the word is 0xFFAA5500. Bits 6 and 7 are ignored.
    return static_cast<uint8_t>(0x55 * (2 * ((value & two_thirds) ? 1 : 0) +
                                        ((value & one_third) ? 1 : 0)));
  };
  return Rgb{level(0x04, 0x20), level(0x02, 0x10), level(0x01, 0x08)};
}

uint32_t argb_of_palette_value(uint8_t value) {
  const Rgb rgb = rgb_of_palette_value(value);
  return 0xFF000000u | (uint32_t{rgb.r} << 16) | (uint32_t{rgb.g} << 8) |
         uint32_t{rgb.b};
}

namespace {

void convert_plain(const uint8_t* pixels, const PaletteLookup& lookup,
                   uint32_t* out, int count) {
  for (int i = 0; i < count; ++i) out[i] = lookup.words[pixels[i] & 0x0F];
}

#ifdef ARKENTA_HAVE_SSSE3_PATH
// Sixteen pixels at a time: a byte shuffle is a 16-entry table lookup, one
// per colour byte, and unpacking interleaves the four bytes of each word.
__attribute__((target("ssse3"))) void convert_ssse3(const uint8_t* pixels,
                                                    const PaletteLookup& lookup,
                                                    uint32_t* out, int count) {
  // The aligned load depends on the alignas(16) of PaletteLookup::bytes.
  const auto table = [&lookup](int b) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(lookup.bytes[b]));
  };
  const __m128i blue = table(0), green = table(1), red = table(2),
                alpha = table(3);
  // The byte shuffle writes 0 where an index has its top bit set, so without this mask such pixels
  // would differ from the plain loop.
  const __m128i low_nibble = _mm_set1_epi8(0x0F);
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i index = _mm_and_si128(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i)),
        low_nibble);
    const __m128i b = _mm_shuffle_epi8(blue, index);
    const __m128i g = _mm_shuffle_epi8(green, index);
    const __m128i r = _mm_shuffle_epi8(red, index);
    const __m128i a = _mm_shuffle_epi8(alpha, index);
    // Pairs B G and R A are joined into B G R A in memory, which a little-endian load reads as
    // 0xAARRGGBB.
    const __m128i bg_low = _mm_unpacklo_epi8(b, g);
    const __m128i bg_high = _mm_unpackhi_epi8(b, g);
    const __m128i ra_low = _mm_unpacklo_epi8(r, a);
    const __m128i ra_high = _mm_unpackhi_epi8(r, a);
    auto* o = reinterpret_cast<__m128i*>(out + i);
    _mm_storeu_si128(o + 0, _mm_unpacklo_epi16(bg_low, ra_low));
    _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(bg_low, ra_low));
    _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(bg_high, ra_high));
    _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(bg_high, ra_high));
  }
  // The last 0 to 15 pixels: of 37, two blocks take 32 and this takes 5.
  convert_plain(pixels + i, lookup, out + i, count - i);
}
#endif

void convert(const uint8_t* pixels, const PaletteLookup& lookup, uint32_t* out,
             int count) {
#ifdef ARKENTA_HAVE_SSSE3_PATH
  // Asked once, on the first call; running convert_ssse3 on a processor without SSSE3 would be an
  // illegal instruction.
  static const bool has_ssse3 = __builtin_cpu_supports("ssse3");
  if (has_ssse3) {
    convert_ssse3(pixels, lookup, out, count);
    return;
  }
#endif
  convert_plain(pixels, lookup, out, count);
}

}  // namespace

// Built once per conversion: a changed rectangle is converted a short row at
// a time.
void make_palette_lookup(const uint8_t palette[16], PaletteLookup* lookup) {
  for (int i = 0; i < 16; ++i) {
    lookup->words[i] = argb_of_palette_value(palette[i]);
    for (int b = 0; b < 4; ++b) {
      // Table 0 gets the lowest byte, blue: 0xFFAA5500 is split into 0x00, 0x55, 0xAA, 0xFF.
      lookup->bytes[b][i] = (lookup->words[i] >> (8 * b)) & 0xFF;
    }
  }
}

void palette_to_rgba_row(const uint8_t* pixels, const PaletteLookup& lookup,
                         uint32_t* out, int count) {
  convert(pixels, lookup, out, count);
}

void palette_to_rgba(const uint8_t* pixels, const uint8_t palette[16],
                     uint32_t* out) {
  PaletteLookup lookup;
  make_palette_lookup(palette, &lookup);
  convert(pixels, lookup, out, SCREEN_PIXELS);
}

void palette_to_rgba_rect(const uint8_t* pixels, const uint8_t palette[16],
                          const PixelRect& rect, uint32_t* out) {
  PaletteLookup lookup;
  make_palette_lookup(palette, &lookup);
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    // One offset serves both pictures; rect is not clipped, so it must lie inside them.
    const int at = y * SCREEN_WIDTH + rect.x;
    convert(pixels + at, lookup, out + at, rect.w);
  }
}

}  // namespace arkenta
