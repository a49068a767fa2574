#include <gtest/gtest.h>

#include <cstring>

#include "pc/bios.h"
#include "pc/pc_charset.h"

namespace arkenta {
namespace {

int lit_pixels(int code) {
  int n = 0;
  for (int row = 0; row < FONT_HEIGHT; ++row) {
    n += __builtin_popcount(BIOS_FONT[code * FONT_HEIGHT + row]);
  }
  return n;
}

const uint8_t* glyph(int code) { return BIOS_FONT + code * FONT_HEIGHT; }

TEST(BiosFont, PrintableAsciiIsDrawnAndBlanksAreBlank) {
  for (int c = 0x21; c < 0x7F; ++c) EXPECT_GT(lit_pixels(c), 0) << char(c);
  EXPECT_EQ(lit_pixels(' '), 0);
  EXPECT_EQ(lit_pixels(0), 0);
}

TEST(BiosFont, GlyphsSitAtTheirOwnCodes) {
  // 'I' and 'l' are narrow, 'M' and 'W' wide; '_' sits on the bottom rows
  // and the top rows of '-' are empty; '.' is low.
  const auto width = [](int code) {
    uint8_t all = 0;
    for (int r = 0; r < FONT_HEIGHT; ++r) all |= glyph(code)[r];
    return __builtin_popcount(all);
  };
  EXPECT_LT(width('I'), width('M'));
  EXPECT_LT(width('l'), width('W'));
  EXPECT_NE(glyph('_')[FONT_HEIGHT - 2] | glyph('_')[FONT_HEIGHT - 3], 0);
  EXPECT_EQ(glyph('_')[2], 0);
  EXPECT_EQ(glyph('.')[3], 0);
  EXPECT_NE(lit_pixels('A'), lit_pixels('B'));
  // Upper and lower case differ: the table is not shifted by a case.
  for (int c = 'A'; c <= 'Z'; ++c) {
    EXPECT_NE(std::memcmp(glyph(c), glyph(c + 32), FONT_HEIGHT), 0) << char(c);
  }
  // A full block (0xDB in the PC set) lights every pixel if the font has it.
  if (lit_pixels(0xDB) > 0) {
    EXPECT_EQ(lit_pixels(0xDB), 8 * FONT_HEIGHT);
  }
}

TEST(PcCharset, TypedCharactersMapBackToTheirCodes) {
  EXPECT_EQ(pc_code_of_unicode('A'), 'A');
  EXPECT_EQ(pc_code_of_unicode(0x00E9), 0x82);  // e acute
  EXPECT_EQ(pc_code_of_unicode(0x00FC), 0x81);  // u umlaut
  EXPECT_EQ(pc_code_of_unicode(0x2588), 0xDB);  // full block
  EXPECT_EQ(pc_code_of_unicode(0x20AC), -1);    // euro: not in the set
  EXPECT_EQ(pc_code_of_unicode(0), -1);
}

}  // namespace
}  // namespace arkenta
