/*
 * Checks how palette values become RGB colours and how pictures of colour indices become PNG data.
 * The colour tests come first because the PNG tests lean on the same conversion:
 * rgb_of_palette_value gives the colours expected in a file's palette. PNG output is then judged
 * in two ways, both using libpng as the reference: read_png decodes a written file back into
 * indices, and libpng_encoding produces bytes to compare with those encoded in memory. The last
 * test covers a write that cannot succeed.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/adapter.h"
#include "presentation/palette_rgba.h"
#include "presentation/png_file.h"

namespace arkenta {
namespace {

// Bits 0, 1 and 2 add 0xAA to blue, green and red; bits 3, 4 and 5 add 0x55 to the same three. So
// 0x14, bits 2 and 4, gives red 0xAA and green 0x55, and both bits of a primary together give
// 0xFF.
TEST(PaletteColours, EachPrimaryAddsItsOneThirdAndTwoThirdsSignals) {
  struct Case {
    uint8_t value;
    Rgb rgb;
  };
  const Case cases[] = {
      {0x00, {0x00, 0x00, 0x00}}, {0x01, {0x00, 0x00, 0xAA}},
      {0x08, {0x00, 0x00, 0x55}}, {0x09, {0x00, 0x00, 0xFF}},
      {0x02, {0x00, 0xAA, 0x00}}, {0x10, {0x00, 0x55, 0x00}},
      {0x04, {0xAA, 0x00, 0x00}}, {0x20, {0x55, 0x00, 0x00}},
      {0x14, {0xAA, 0x55, 0x00}},  // brown
      {0x07, {0xAA, 0xAA, 0xAA}}, {0x38, {0x55, 0x55, 0x55}},
      {0x3E, {0xFF, 0xFF, 0x55}}, {0x3F, {0xFF, 0xFF, 0xFF}},
      {0x22, {0x55, 0xAA, 0x00}},  // levels (1, 2, 0)
  };
  for (const Case& c : cases) {
    const Rgb got = rgb_of_palette_value(c.value);
    EXPECT_EQ(got.r, c.rgb.r) << int(c.value);
    EXPECT_EQ(got.g, c.rgb.g) << int(c.value);
    EXPECT_EQ(got.b, c.rgb.b) << int(c.value);
  }
}

TEST(PaletteColours, PageConversionLooksEveryPixelUpInThePalette) {
  std::vector<uint8_t> pixels(SCREEN_PIXELS);
  for (int i = 0; i < SCREEN_PIXELS; ++i) {
    // The bytes run past 15 on purpose, since the conversion must use the low four bits alone:
    // pixel 3 holds 21 and has to look up entry 5.
    pixels[i] = static_cast<uint8_t>((i * 7 + i / 640) & 0xFF);
  }
  std::vector<uint32_t> out(SCREEN_PIXELS);
  palette_to_rgba(pixels.data(), DEFAULT_PALETTE, out.data());
  for (int i = 0; i < SCREEN_PIXELS; ++i) {
    ASSERT_EQ(out[i], argb_of_palette_value(DEFAULT_PALETTE[pixels[i] & 15]))
        << i;
  }
  // Pins the channel order with a literal: opaque alpha on top, then red AA, green 55, blue 00.
  EXPECT_EQ(argb_of_palette_value(0x14), 0xFFAA5500u);
}

struct ReadPng {
  int width = 0, height = 0, bit_depth = 0, colour_type = 0;
  std::vector<png_color> palette;
  std::vector<uint8_t> pixels;
};

ReadPng read_png(const std::string& path) {
  ReadPng r;
  FILE* f = std::fopen(path.c_str(), "rb");
  // A file that cannot be opened comes back with zero sizes, so the caller's size checks fail.
  if (f == nullptr) return r;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  // With the identity transform the rows stay as stored, one index byte per pixel at depth 8,
  // which is why width bytes are copied from each row below.
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  r.width = png_get_image_width(png, info);
  r.height = png_get_image_height(png, info);
  r.bit_depth = png_get_bit_depth(png, info);
  r.colour_type = png_get_color_type(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  // The palette and the rows belong to libpng's structures, so both are copied out before those
  // are destroyed.
  png_get_PLTE(png, info, &colours, &count);
  r.palette.assign(colours, colours + count);
  png_bytepp rows = png_get_rows(png, info);
  for (int y = 0; y < r.height; ++y) {
    r.pixels.insert(r.pixels.end(), rows[y], rows[y] + r.width);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return r;
}

TEST(IndexedPng, RoundTripKeepsSizeDepthPaletteAndEveryIndex) {
  std::vector<uint8_t> pixels(640 * 350);
  for (int y = 0; y < 350; ++y) {
    // Each row holds all sixteen indices in 40-pixel bands, moved on by one per row: x 80, y 15
    // gives (2 + 15) & 15 = 1.
    for (int x = 0; x < 640; ++x) pixels[y * 640 + x] = (x / 40 + y) & 15;
  }
  uint8_t palette[16];
  // The reversed palette shows that the entries come from the argument, in its order.
  for (int i = 0; i < 16; ++i) palette[i] = DEFAULT_PALETTE[15 - i];
  const std::string path = ::testing::TempDir() + "round_trip.png";
  std::string error;
  ASSERT_TRUE(write_indexed_png(path, pixels.data(), 640, 350, palette, &error))
      << error;
  const ReadPng r = read_png(path);
  EXPECT_EQ(r.width, 640);
  EXPECT_EQ(r.height, 350);
  EXPECT_EQ(r.bit_depth, 8);
  EXPECT_EQ(r.colour_type, PNG_COLOR_TYPE_PALETTE);
  // Stops here on a wrong count, because the loop below indexes sixteen entries.
  ASSERT_EQ(r.palette.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    const Rgb rgb = rgb_of_palette_value(palette[i]);
    EXPECT_EQ(r.palette[i].red, rgb.r);
    EXPECT_EQ(r.palette[i].green, rgb.g);
    EXPECT_EQ(r.palette[i].blue, rgb.b);
  }
  EXPECT_EQ(r.pixels, pixels);
  std::filesystem::remove(path);
}

// libpng's own encoding of the same picture, with its defaults (what the
// screenshots were made with before they were encoded here).
std::string libpng_encoding(const std::vector<uint8_t>& pixels, int width,
                            int height, const uint8_t palette[16]) {
  std::string bytes;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back to this point; with no jump target set it would abort
  // the whole test program.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "";
  }
  // libpng hands over the stream in pieces, so each is appended. The empty flush function is
  // needed: given null, libpng would use its default, which treats the string pointer as a FILE.
  png_set_write_fn(
      png, &bytes,
      [](png_structp p, png_bytep data, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))
            ->append(reinterpret_cast<const char*>(data), n);
      },
      [](png_structp) {});
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (int i = 0; i < 16; ++i) {
    const Rgb rgb = rgb_of_palette_value(palette[i]);
    colours[i] = png_color{rgb.r, rgb.g, rgb.b};
  }
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, const_cast<uint8_t*>(pixels.data()) + y * width);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

// The encoder gives libpng's bytes exactly, so a screenshot is the same file
// whichever system took it: a whole screen of stripes, one of noise (many
// IDAT chunks), one flat colour, and small pictures whose stream window is
// narrowed.
TEST(IndexedPng, BytesAreLibpngsForTheSamePicture) {
  struct Case {
    int width, height;
    // 0 is slanted stripes, 1 is noise, and anything else is flat index 9.
    int pattern;
  };
  const Case cases[] = {{640, 350, 0}, {640, 350, 1}, {640, 350, 2},
                        {16, 8, 1},    {1, 1, 0},     {100, 50, 1}};
  for (const Case& c : cases) {
    std::vector<uint8_t> pixels(static_cast<size_t>(c.width) * c.height);
    // Restarted for each case, so a picture does not depend on the cases before it. The top four
    // bits are used as the index, because the low bits of such a generator repeat after short
    // runs.
    uint32_t noise = 1990;
    for (size_t i = 0; i < pixels.size(); ++i) {
      noise = noise * 1103515245u + 12345u;
      pixels[i] = c.pattern == 0 ? static_cast<uint8_t>((i / 40 + i / 640) & 15)
                  : c.pattern == 1 ? static_cast<uint8_t>(noise >> 28)
                                   : 9;
    }
    std::string ours, error;
    ASSERT_TRUE(encode_indexed_png(pixels.data(), c.width, c.height,
                                   DEFAULT_PALETTE, &ours, &error))
        << error;
    // Does not stop at a mismatch, so one run shows every size and pattern that differs.
    EXPECT_EQ(ours, libpng_encoding(pixels, c.width, c.height, DEFAULT_PALETTE))
        << c.width << " x " << c.height << " pattern " << c.pattern;
  }
}

// The directory does not exist, so opening the file fails; the message must carry both the path
// and the system's own reason.
TEST(IndexedPng, AnUnwritablePathFailsWithTheReasonAndLeavesNoFile) {
  const uint8_t pixels[4] = {1, 2, 3, 4};
  std::string error;
  const std::string path = ::testing::TempDir() + "no/such/dir/x.png";
  EXPECT_FALSE(write_indexed_png(path, pixels, 2, 2, DEFAULT_PALETTE, &error));
  EXPECT_NE(error.find(path), std::string::npos);
  EXPECT_NE(error.find("No such file"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace arkenta
