#include <gtest/gtest.h>

#include <vector>

#include "display/rasteriser.h"
#include "display/text_and_save_areas.h"
#include "display_fixture.h"
#include "pc/bios.h"

namespace arkenta::display_test {
namespace {

using Text = DisplayTest;

// What the page should hold after the text is drawn over `before`: glyph
// pixels in the colour, every other pixel as it was, nothing off the screen.
std::vector<uint8_t> with_text(std::vector<uint8_t> page, const char* text,
                               int column, int row, uint8_t colour) {
  for (int k = 0; text[k] != '\0'; ++k) {
    const uint8_t* glyph =
        BIOS_FONT + static_cast<unsigned char>(text[k]) * FONT_HEIGHT;
    const int c = column + k;
    for (int r = 0; r < FONT_HEIGHT; ++r) {
      const int y = row + r;
      if (c < 0 || c >= 80 || y < 0 || y >= 350) continue;
      for (int b = 0; b < 8; ++b) {
        if (glyph[r] & (0x80 >> b)) page[y * 640 + c * 8 + b] = colour;
      }
    }
  }
  return page;
}

// Text over vertical stripes keeps the stripes between its strokes; drawn a
// second time in another colour, the second colour wins.
TEST_F(Text, OnlyGlyphPixelsChange) {
  for (int x = 0; x < 640; x += 2) {
    set_colour(x % 6 == 0 ? 8 : 2);
    draw_line(x, 0, x, 349);
  }
  const auto stripes = snapshot(0);
  draw_text("Hello, #8~", 3, 100, 15);
  const auto first = with_text(stripes, "Hello, #8~", 3, 100, 15);
  EXPECT_NE(first, stripes);
  EXPECT_EQ(snapshot(0), first);
  draw_text("Hello, #8~", 3, 100, 0x14);  // low 4 bits: colour 4
  EXPECT_EQ(snapshot(0), with_text(stripes, "Hello, #8~", 3, 100, 4));
}

TEST_F(Text, PlacementAndClipping) {
  const struct {
    const char* text;
    int16_t column, row;
  } cases[] = {
      {"", 10, 10},             // nothing
      {"ABCDEFGHIJ", 70, 0},    // columns 70 to 79 exactly
      {"ABCDEFGHIJ", 75, 336},  // off the right: 5 characters, no wrap
      {"ABCDEFGHIJ", 0, 340},   // off the bottom: 10 rows of each glyph
      {"ABCDEFGHIJ", -4, -6},   // off the top left
      {"ABC", 32767, 32767},
      {"ABC", -32768, -32768},
  };
  for (const auto& c : cases) {
    fill_page(0, 0);
    draw_text(c.text, c.column, c.row, 9);
    EXPECT_EQ(snapshot(0), with_text(snapshot(1), c.text, c.column, c.row, 9))
        << c.text << " at " << c.column << "," << c.row;
  }
  expect_only_visible_page0_changed();

  fill_page(0, 0);
  draw_text("ABCDEFGHIJ", 70, 0, 9);
  const auto pixels = lit();
  EXPECT_FALSE(pixels.empty());
  for (const auto& [x, y] : pixels) ASSERT_GE(x, 560);
}

}  // namespace
}  // namespace arkenta::display_test
