#include <gtest/gtest.h>

#include <vector>

#include "display/rasteriser.h"
#include "display/text_and_save_areas.h"
#include "display_fixture.h"

namespace arkenta::display_test {
namespace {

using SaveAreas = DisplayTest;

constexpr int SAVE_BYTE = SAVE_AREA_START * 8;

// The 8 pixels of cell (column, y).
std::vector<uint8_t> cell(const std::vector<uint8_t>& page, int column, int y) {
  const auto start = page.begin() + y * 640 + column * 8;
  return std::vector<uint8_t>(start, start + 8);
}

TEST_F(SaveAreas, LargestRectangleRoundTripsThroughThePackedSaveArea) {
  pattern_page(0, 5);
  std::fill(page_pixels(0) + SAVE_BYTE, page_pixels(0) + ADAPTER_PAGE_BYTES, 0);
  const auto before = snapshot(0);
  save_rectangle(20, 59, 100, 217);  // 40 cells x 118 rows

  const auto saved = snapshot(0);
  EXPECT_TRUE(
      std::equal(before.begin(), before.begin() + SAVE_BYTE, saved.begin()))
      << "saving changed the screen";
  for (int y = 100; y <= 217; ++y) {
    for (int c = 20; c <= 59; ++c) {
      const auto packed =
          saved.begin() + SAVE_BYTE + ((y - 100) * 40 + (c - 20)) * 8;
      ASSERT_EQ(std::vector<uint8_t>(packed, packed + 8), cell(before, c, y))
          << "column " << c << " row " << y;
    }
  }
  EXPECT_TRUE(all_zero(0, SAVE_BYTE + 40 * 118 * 8, ADAPTER_PAGE_BYTES));

  set_colour(3);
  fill_rectangle(150, 90, 500, 230);
  restore_rectangle(20, 59, 100, 217);
  const auto after = snapshot(0);
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool inside = x >= 160 && x < 480 && y >= 100 && y <= 217;
      const bool painted = x >= 150 && x <= 500 && y >= 90 && y <= 230;
      const uint8_t expected =
          inside || !painted ? before[y * 640 + x] : uint8_t{3};
      ASSERT_EQ(after[y * 640 + x], expected) << x << "," << y;
    }
  }
}

TEST_F(SaveAreas, OneCellCopiesEightPixels) {
  pattern_page(0, 9);
  std::fill(page_pixels(0) + SAVE_BYTE, page_pixels(0) + ADAPTER_PAGE_BYTES, 0);
  const auto before = snapshot(0);
  save_rectangle(79, 79, 349, 349);
  EXPECT_EQ(std::vector<uint8_t>(page_pixels(0) + SAVE_BYTE,
                                 page_pixels(0) + SAVE_BYTE + 8),
            cell(before, 79, 349));
  EXPECT_TRUE(all_zero(0, SAVE_BYTE + 8, ADAPTER_PAGE_BYTES));

  // Restoring puts back those 8 pixels and changes nothing else.
  set_colour(0);
  fill_rectangle(0, 0, 639, 349);
  restore_rectangle(79, 79, 349, 349);
  EXPECT_EQ(cell(snapshot(0), 79, 349), cell(before, 79, 349));
  EXPECT_TRUE(all_zero(0, 0, 349 * 640 + 632));
}

// Bounds the system never passes: a rectangle too big for the save area or
// with its bounds the wrong way round is refused; one reaching off the screen
// copies its on-screen cells and keeps the packed layout of the whole.
TEST_F(SaveAreas, BadRectanglesAreRefusedOrClipped) {
  pattern_page(0, 2);
  const auto before = snapshot(0);
  const struct {
    int16_t col_left, col_right, y_top, y_bottom;
  } refused[] = {
      {0, 79, 0, 59},  // 4,800 cells: more than the save area
      {10, 5, 0, 0},        {0, 0, 20, 19}, {-32768, 32767, -32768, 32767},
      {0, 32767, 0, 32767},
  };
  for (const auto& r : refused) {
    save_rectangle(r.col_left, r.col_right, r.y_top, r.y_bottom);
    restore_rectangle(r.col_left, r.col_right, r.y_top, r.y_bottom);
    ASSERT_EQ(snapshot(0), before) << r.col_left << ".." << r.col_right << ", "
                                   << r.y_top << ".." << r.y_bottom;
  }

  // Exactly the capacity fits: 80 cells x 59 rows plus 48 cells of row 59
  // would not be a rectangle, so take 4,768 = 16 x 298.
  save_rectangle(0, 15, 0, 297);
  EXPECT_NE(snapshot(0), before);

  // Off the bottom right: 4 cells x 20 rows, of which 2 x 10 are on screen.
  pattern_page(0, 4);
  std::fill(page_pixels(0) + SAVE_BYTE, page_pixels(0) + ADAPTER_PAGE_BYTES, 0);
  const auto screen = snapshot(0);
  save_rectangle(78, 81, 340, 359);
  const auto saved = snapshot(0);
  for (int y = 340; y < 360; ++y) {
    for (int c = 78; c < 82; ++c) {
      const auto packed =
          saved.begin() + SAVE_BYTE + ((y - 340) * 4 + (c - 78)) * 8;
      const std::vector<uint8_t> expected =
          y < 350 && c < 80 ? cell(screen, c, y) : std::vector<uint8_t>(8, 0);
      ASSERT_EQ(std::vector<uint8_t>(packed, packed + 8), expected)
          << c << "," << y;
    }
  }
  set_colour(0);
  fill_rectangle(0, 0, 639, 349);
  restore_rectangle(78, 81, 340, 359);
  const auto restored = snapshot(0);
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const uint8_t expected =
          x >= 624 && y >= 340 ? screen[y * 640 + x] : uint8_t{0};
      ASSERT_EQ(restored[y * 640 + x], expected) << x << "," << y;
    }
  }
  EXPECT_TRUE(std::equal(saved.begin() + SAVE_BYTE, saved.end(),
                         restored.begin() + SAVE_BYTE));
  EXPECT_TRUE(all_zero(1, 0, ADAPTER_PAGE_BYTES));
}

// A pull-down item band: white (15) text on dark grey (8), with the same
// colours just outside the band.
void draw_band() {
  set_colour(8);
  fill_rectangle(72, 26, 239, 48);
  set_colour(15);
  for (int x = 76; x < 236; x += 5) fill_rectangle(x, 32, x + 1, 40);
  fill_rectangle(72, 28, 239, 28);  // a white line crossing the band's edge
}

TEST_F(SaveAreas, HighlightBandRoundTrip) {
  draw_band();
  const auto before = snapshot(0);
  // Columns 10 to 28 (x 80 to 231), rows 30 to 44.
  replace_colour(10, 28, 30, 44, 8, 7);
  replace_colour(10, 28, 30, 44, 15, 0);
  const auto lit_band = snapshot(0);
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const uint8_t was = before[y * 640 + x];
      const bool in_band = x >= 80 && x < 232 && y >= 30 && y <= 44;
      const uint8_t expected = !in_band    ? was
                               : was == 8  ? 7
                               : was == 15 ? 0
                                           : was;
      ASSERT_EQ(lit_band[y * 640 + x], expected) << x << "," << y;
    }
  }
  replace_colour(10, 28, 30, 44, 7, 8);
  replace_colour(10, 28, 30, 44, 0, 15);
  EXPECT_EQ(snapshot(0), before);
}

TEST_F(SaveAreas, ReplaceColourTouchesOnlyTheOneColour) {
  pattern_page(0, 0);
  const auto before = snapshot(0);
  replace_colour(0, 79, 0, 349, 6, 6);
  EXPECT_EQ(snapshot(0), before);
  replace_colour(3, 9, 5, 20, 19, 0x2A);  // colours reduced: 3 becomes 10
  const auto after = snapshot(0);
  for (int i = 0; i < ADAPTER_PAGE_BYTES; ++i) {
    const int x = i % 640, y = i / 640;
    const bool inside = i < SAVE_BYTE && x >= 24 && x < 80 && y >= 5 && y <= 20;
    ASSERT_EQ(after[i], inside && before[i] == 3 ? 10 : before[i]) << i;
  }
}

TEST_F(SaveAreas, ReplaceColourIsClippedToTheScreen) {
  replace_colour(-5, 100, -10, 400, 0, 4);
  EXPECT_EQ(lit().size(), static_cast<size_t>(SCREEN_PIXELS));
  expect_only_visible_page0_changed();
  fill_page(0, 0);
  replace_colour(5, 4, 0, 10, 0, 4);  // unordered: nothing
  replace_colour(80, 32767, 0, 10, 0, 4);
  replace_colour(0, 10, 350, 32767, 0, 4);
  replace_colour(-32768, -1, 0, 10, 0, 4);
  EXPECT_EQ(lit(), std::vector<Pixel>{});
  expect_only_visible_page0_changed();
}

}  // namespace
}  // namespace arkenta::display_test
