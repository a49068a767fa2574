#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>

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

// The letters French and Spanish need beyond the PC set: each has a code of
// its own, and its glyph is its capital lowered under an accent (rows 0-2,
// a blank row 3), as the set's own É is; Œ and œ are drawn.
TEST(PcCharset, TheAddedLettersHaveCodesAndGlyphs) {
  const struct {
    uint32_t letter;
    int capital;
  } cases[] = {{0x00C0, 'A'}, {0x00C1, 'A'}, {0x00C2, 'A'}, {0x00C8, 'E'},
               {0x00CA, 'E'}, {0x00CB, 'E'}, {0x00CD, 'I'}, {0x00CE, 'I'},
               {0x00CF, 'I'}, {0x00D3, 'O'}, {0x00D4, 'O'}, {0x00D9, 'U'},
               {0x00DA, 'U'}, {0x00DB, 'U'}};
  std::set<int> codes;
  for (const auto& c : cases) {
    const int code = pc_code_of_unicode(c.letter);
    ASSERT_GT(code, 0x7F) << std::hex << c.letter;
    EXPECT_EQ(PC_CHARSET[code], c.letter);
    codes.insert(code);
    const uint8_t* g = glyph(code);
    int accent = 0;
    for (int r = 0; r < 3; ++r) accent += g[r] != 0;
    EXPECT_GT(accent, 0) << std::hex << c.letter;
    EXPECT_EQ(g[3], 0) << std::hex << c.letter;
    // The capital's top and base rows, lowered: the same bars and curves.
    EXPECT_EQ(g[4], glyph(c.capital)[2]) << std::hex << c.letter;
    EXPECT_EQ(g[10], glyph(c.capital)[10]) << std::hex << c.letter;
    for (int r = 11; r < FONT_HEIGHT; ++r) EXPECT_EQ(g[r], 0);
  }
  // The set's own É is drawn so: the rule reproduces it.
  EXPECT_EQ(std::memcmp(glyph(0x90) + 3, glyph(pc_code_of_unicode(0xCA)) + 3,
                        FONT_HEIGHT - 3),
            0);
  for (uint32_t oe : {0x0152u, 0x0153u}) {
    const int code = pc_code_of_unicode(oe);
    ASSERT_GT(code, 0x7F);
    codes.insert(code);
    EXPECT_GT(lit_pixels(code), 20);
  }
  EXPECT_EQ(codes.size(), std::size(cases) + 2);  // no two share a code
  // What the set had stays: ASCII, the German letters, the block.
  EXPECT_EQ(pc_code_of_unicode(0x00C4), 0x8E);
  EXPECT_EQ(pc_code_of_unicode(0x00DF), 0xE1);
}

TEST(PcCharset, LookAlikesStandInForTypographersMarks) {
  EXPECT_EQ(pc_code_of_unicode(0x2019), '\'');  // l'objet
  EXPECT_EQ(pc_code_of_unicode(0x201E), '"');
  EXPECT_EQ(pc_code_of_unicode(0x2013), '-');
  EXPECT_EQ(pc_code_of_unicode(0x202F),
            0xFF);  // the blank before "?" in French
}

}  // namespace
}  // namespace arkenta
