/*
 * Checks the state behind drawing: the screen mode, the current colour, the palette, the shown
 * page, the pages that drawing and saving use, and the wait for a retrace. Each test starts from
 * the fixture's fresh graphics mode with colour 5, calls the display functions, then reads the
 * globals, the adapter or the host's clock. Many cases pass out-of-range arguments, to pin down
 * how they are reduced.
 */
#include "display/display_model.h"

#include <gtest/gtest.h>

#include "display/text_and_save_areas.h"
#include "display_fixture.h"
#include "pc/adapter.h"

namespace arkenta::display_test {
namespace {

using DisplayModel = DisplayTest;

TEST_F(DisplayModel, GraphicsModeClearsBothPagesAndResetsTheState) {
  pattern_page(0, 1);
  pattern_page(1, 2);
  // These values all differ from what a mode set leaves behind, so the checks below cannot pass on
  // state left over from SetUp. The source page is 1 because a reset to 0 would then show.
  draw_page = 1;
  source_page = 1;
  current_colour = 3;
  adapter_show_page(1);
  adapter_set_palette(4, 0x11);
  // SetUp has already set a mode, so only the growth of this list tells that one more change was
  // made.
  const size_t modes_before = host_.mode_changes().size();

  set_graphics_mode(1);

  EXPECT_TRUE(all_zero(0, 0, ADAPTER_PAGE_BYTES));
  EXPECT_TRUE(all_zero(1, 0, ADAPTER_PAGE_BYTES));
  EXPECT_EQ(draw_page, 0);
  EXPECT_EQ(source_page, 1);  // left as it was
  EXPECT_EQ(current_colour, 15);
  EXPECT_EQ(adapter_shown_page(), 0);
  EXPECT_EQ(adapter_mode(), ADAPTER_MODE_GRAPHICS);
  ASSERT_EQ(host_.mode_changes().size(), modes_before + 1);
  EXPECT_EQ(host_.mode_changes().back(), ADAPTER_MODE_GRAPHICS);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(adapter_palette(i), DEFAULT_PALETTE[i]) << i;
  }
}

TEST_F(DisplayModel, TextModeChangesNothingButTheMode) {
  pattern_page(0, 1);
  // Entering graphics mode clears both pages; the patterned page shows that the way back to text
  // does not.
  const auto before = snapshot(0);
  draw_page = 1;
  set_colour(9);
  set_graphics_mode(0);
  EXPECT_EQ(adapter_mode(), ADAPTER_MODE_TEXT);
  EXPECT_EQ(snapshot(0), before);
  EXPECT_EQ(draw_page, 1);
  EXPECT_EQ(current_colour, 9);
}

TEST_F(DisplayModel, SetColourKeepsTheLowFourBits) {
  const struct {
    int16_t argument;
    // The result is the argument modulo 16, for negative values too: 23 is 16 + 7 and gives 7,
    // while -1 has all its bits set and gives 15.
    uint8_t colour;
  } cases[] = {{5, 5}, {15, 15}, {16, 0}, {23, 7}, {-1, 15}, {0x7FF3, 3}};
  for (const auto& c : cases) {
    set_colour(c.argument);
    EXPECT_EQ(current_colour, c.colour) << c.argument;
  }
}

TEST_F(DisplayModel, PaletteValueOfLevels) {
  const struct {
    int16_t red, green, blue;
    // Each level's low bit goes to 0x20, 0x10 or 0x08 (red, green, blue) and its high bit to 0x04,
    // 0x02 or 0x01. So 1, 2, 0 gives 0x20 + 0x02 = 0x22, and 4, 5, 7 counts as 0, 1, 3: 0x10 +
    // 0x09 = 0x19.
    uint8_t value;
  } cases[] = {
      {0, 0, 0, 0x00}, {0, 0, 2, 0x01}, {3, 3, 3, 0x3F}, {1, 2, 0, 0x22},
      {1, 0, 0, 0x20}, {2, 0, 0, 0x04}, {0, 1, 0, 0x10}, {0, 2, 0, 0x02},
      {0, 0, 1, 0x08}, {3, 0, 0, 0x24}, {0, 3, 0, 0x12}, {0, 0, 3, 0x09},
      {4, 5, 7, 0x19},  // only the low two bits of a level count
  };
  for (const auto& c : cases) {
    EXPECT_EQ(palette_value(c.red, c.green, c.blue), c.value)
        << c.red << "," << c.green << "," << c.blue;
  }
}

TEST_F(DisplayModel, SetPaletteEntryTakesTheIndexModulo16) {
  set_palette_entry(17, 3, 0, 0);
  EXPECT_EQ(adapter_palette(1), 0x24);
  set_palette_entry(0, 0, 0, 2);
  EXPECT_EQ(adapter_palette(0), 0x01);
  // Entries 0 and 1 were set above (17 wraps to 1); the others must keep their defaults.
  for (int i = 2; i < 16; ++i) {
    EXPECT_EQ(adapter_palette(i), DEFAULT_PALETTE[i]) << i;
  }
}

TEST_F(DisplayModel, ShowPageShowsPage1OnlyForTheValue1) {
  const struct {
    int16_t argument;
    // The whole value is compared: 257 has a low byte of 1 and still shows page 0. The second 1
    // puts page 1 back on view, so that -1 has something to change.
    int shown;
  } cases[] = {{1, 1}, {0, 0}, {2, 0}, {1, 1}, {-1, 0}, {257, 0}};
  for (const auto& c : cases) {
    show_page(c.argument);
    EXPECT_EQ(adapter_shown_page(), c.shown) << c.argument;
  }
}

TEST_F(DisplayModel, SelectPagesTakesPage1OnlyForTheValue1) {
  const struct {
    int16_t source, draw;
    // The two arguments are judged separately: -1, 1 gives source page 0 but draw page 1.
    int16_t source_page, draw_page;
  } cases[] = {{1, 1, 1, 1}, {0, 0, 0, 0}, {1, 0, 1, 0},
               {0, 1, 0, 1}, {2, 7, 0, 0}, {-1, 1, 0, 1}};
  for (const auto& c : cases) {
    select_pages(c.source, c.draw);
    EXPECT_EQ(source_page, c.source_page) << c.source << "," << c.draw;
    EXPECT_EQ(draw_page, c.draw_page) << c.source << "," << c.draw;
  }
}

// With source 1 and draw 0, a save reads page 1's screen into page 0's save
// area, and a restore reads page 1's save area onto page 0.
TEST_F(DisplayModel, SelectPagesSplitsWhereSavesReadAndWrite) {
  pattern_page(0, 3);
  pattern_page(1, 8);
  const auto page0 = snapshot(0);
  const auto page1 = snapshot(1);
  select_pages(1, 0);
  // The first two arguments are cells of 8 pixels, the last two pixel rows: cells 2 to 4 start at
  // x = 16 and are 24 pixels wide, and the rows are 10 and 11. The save area holds them packed, 24
  // bytes a row.
  save_rectangle(2, 4, 10, 11);  // 3 cells x 2 rows

  const auto after0 = snapshot(0);
  EXPECT_EQ(snapshot(1), page1);
  EXPECT_TRUE(
      std::equal(page0.begin(), page0.begin() + SCREEN_PIXELS, after0.begin()));
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 24; ++i) {
      EXPECT_EQ(after0[SCREEN_PIXELS + row * 24 + i],
                page1[(10 + row) * 640 + 16 + i]);
    }
  }

  restore_rectangle(0, 0, 0, 0);  // page 1's first saved cell onto page 0
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(page_pixels(0)[i], page1[SCREEN_PIXELS + i]);
  }
  EXPECT_EQ(snapshot(1), page1);
}

TEST_F(DisplayModel, RetraceReturnsAtTheStartOfTheNextFrame) {
  const double frame = 1.0 / FRAME_HZ;
  const struct {
    double called_at;
    double returns_at;
  } cases[] = {
      {0.0, frame},               // at the start of a frame: not that one
      {frame, 2 * frame},         // again exactly at a boundary
      {2.3 * frame, 3 * frame},   // inside a frame
      {5.99 * frame, 6 * frame},  // just before a boundary
  };
  // Each call time is no earlier than the previous return, so the clock only has to move forward.
  for (const auto& c : cases) {
    host_.advance_to(c.called_at);
    wait_vertical_retrace();
    EXPECT_NEAR(host_.now(), c.returns_at, 1e-9) << c.called_at;
  }
}

}  // namespace
}  // namespace arkenta::display_test
