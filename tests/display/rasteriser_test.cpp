/*
 * Checks lines, spans, rectangles and polygons by comparing the lit pixels of a page with an
 * expected list. lit() returns them sorted by x and then y, so expected lists are sorted the same
 * way before comparison. Pixels accumulate on the page, which is why it is cleared between cases.
 * Polygon fills go through the global row tables, which hold one leftmost and one rightmost x for
 * each row; several tests below depend on that.
 */
#include "display/rasteriser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <random>
#include <vector>

#include "display_fixture.h"

namespace arkenta::display_test {
namespace {

using Rasteriser = DisplayTest;

// One pixel list serves both directions of the line. Its order is free, since it is sorted before
// the comparison.
struct LineCase {
  int16_t x0, y0, x1, y1;
  std::vector<Pixel> pixels;
};

// Ties show why the direction must not matter. From (0,0) to (4,2) the exact y at x = 1 is 0.5 and
// the pixel is (1,1); from (0,2) to (4,0) it is 1.5 and the pixel is again (1,1). Both round away
// from the left end, so a walk that started at the right end and rounded the same way would set
// other pixels.
TEST_F(Rasteriser, LinesSetTheBresenhamPixelsWhicheverEndComesFirst) {
  const LineCase cases[] = {
      {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {4, 0, 0, 2, {{0, 2}, {1, 1}, {2, 1}, {3, 0}, {4, 0}}},
      {0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
      {0, 5, 2, 0, {{0, 5}, {0, 4}, {1, 3}, {1, 2}, {2, 1}, {2, 0}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {7, 9, 7, 6, {{7, 6}, {7, 7}, {7, 8}, {7, 9}}},
      {12, 3, 9, 3, {{9, 3}, {10, 3}, {11, 3}, {12, 3}}},
      {6, 6, 6, 6, {{6, 6}}},
  };
  for (const LineCase& c : cases) {
    for (bool reversed : {false, true}) {
      fill_page(0, 0);
      if (reversed) {
        draw_line(c.x1, c.y1, c.x0, c.y0);
      } else {
        draw_line(c.x0, c.y0, c.x1, c.y1);
      }
      EXPECT_EQ(lit(), sorted(c.pixels))
          << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1
          << (reversed ? " reversed" : "");
    }
  }
  expect_only_visible_page0_changed();
}

// Random lines: major + 1 pixels, both ends set, and record_line finds on
// every row exactly the extent of what draw_line drew.
TEST_F(Rasteriser, RecordLineVisitsExactlyThePixelsDrawLineSets) {
  // The fixed seed repeats the same lines on each run with the same standard library.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> any_x(0, 639), any_y(0, 349);
  std::uniform_int_distribution<int> near(-20, 20);
  for (int n = 0; n < 300; ++n) {
    const int16_t x0 = any_x(random), y0 = any_y(random);
    // Short lines too, so that diagonals and ties come up often.
    const bool short_line = n % 2 == 0;
    const int16_t x1 =
        std::clamp(short_line ? x0 + near(random) : any_x(random), 0, 639);
    const int16_t y1 =
        std::clamp(short_line ? y0 + near(random) : any_y(random), 0, 349);
    fill_page(0, 0);
    draw_line(x0, y0, x1, y1);
    const std::vector<Pixel> drawn = lit();
    // A line sets one pixel for each step along its longer axis, both ends included: (0,0) to
    // (5,2) has 6.
    const size_t major = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    ASSERT_EQ(drawn.size(), major + 1)
        << x0 << "," << y0 << " " << x1 << "," << y1;
    EXPECT_TRUE(std::binary_search(drawn.begin(), drawn.end(), Pixel{x0, y0}));
    EXPECT_TRUE(std::binary_search(drawn.begin(), drawn.end(), Pixel{x1, y1}));

    // These values mark a row as empty: any x is below the minimum and above the maximum, so the
    // first pixel recorded becomes both. record_line only widens what it finds, so the tables must
    // be reset for each line.
    std::fill(row_min_x, row_min_x + MAX_TABLE_ROWS, INT16_MAX);
    std::fill(row_max_x, row_max_x + MAX_TABLE_ROWS, INT16_MIN);
    top_row = SCREEN_HEIGHT;
    bottom_row = 0;
    record_line(x0, y0, x1, y1);
    std::vector<int> min_x(SCREEN_HEIGHT, INT16_MAX),
        max_x(SCREEN_HEIGHT, INT16_MIN);
    for (const auto& [x, y] : drawn) {
      min_x[y] = std::min(min_x[y], x);
      max_x[y] = std::max(max_x[y], x);
    }
    EXPECT_EQ(top_row, std::min(y0, y1));
    EXPECT_EQ(bottom_row, std::max(y0, y1));
    // Rows the line does not reach are compared too and must still hold the empty marks.
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      ASSERT_EQ(row_min_x[y], min_x[y]) << "row " << y;
      ASSERT_EQ(row_max_x[y], max_x[y]) << "row " << y;
    }
  }
}

TEST_F(Rasteriser, LineToStartsAtThePenAndLeavesIt) {
  move_to(20, 30);
  line_to(20, 30);
  EXPECT_EQ(lit(), (std::vector<Pixel>{{20, 30}}));
  line_to(23, 30);
  EXPECT_EQ(lit(), sorted(box(20, 30, 23, 30)));
  EXPECT_EQ(pen_x, 20);
  EXPECT_EQ(pen_y, 30);
}

TEST_F(Rasteriser, SpansSetExactlyTheirPixels) {
  // A span covers x to x + count - 1. Start 5 with count 20 ends at 24: pixels 5 to 7 of the first
  // cell, two whole cells from 8 to 23, and one pixel of the next.
  const struct {
    int16_t x, count;
    int first, last;  // last < first: nothing
  } cases[] = {
      {3, 2, 3, 4},      // inside one cell
      {8, 8, 8, 15},     // one whole cell
      {6, 4, 6, 9},      // across two cells
      {5, 20, 5, 24},    // partial, whole, partial
      {0, 640, 0, 639},  // the whole row
      {10, 0, 1, 0},    {10, -3, 1, 0},
  };
  for (const auto& c : cases) {
    fill_page(0, 0);
    fill_span(c.x, 100, c.count);
    EXPECT_EQ(lit(), sorted(box(c.first, 100, c.last, 100)))
        << c.x << " count " << c.count;
  }
  expect_only_visible_page0_changed();
}

TEST_F(Rasteriser, FillRectangleTakesCornersInAnyOrder) {
  fill_rectangle(10, 5, 3, 1);
  EXPECT_EQ(lit(), sorted(box(3, 1, 10, 5)));
  // Both corners belong to the rectangle: 8 columns by 5 rows.
  EXPECT_EQ(lit().size(), 40u);
  fill_page(0, 0);
  fill_rectangle(7, 7, 7, 7);
  EXPECT_EQ(lit(), (std::vector<Pixel>{{7, 7}}));
  fill_page(0, 0);
  fill_rectangle(3, 9, 12, 2);
  EXPECT_EQ(lit(), sorted(box(3, 2, 12, 9)));
}

TEST_F(Rasteriser, DrawRectangleOutlinesTheWholeScreen) {
  draw_rectangle(0, 0, 639, 349);
  std::vector<Pixel> border;
  for (const Pixel& p : box(0, 0, 639, 349)) {
    if (p.first == 0 || p.first == 639 || p.second == 0 || p.second == 349) {
      border.push_back(p);
    }
  }
  EXPECT_EQ(lit(), sorted(border));
  // The top and bottom rows hold the corners, so the sides add only 348 pixels each.
  EXPECT_EQ(border.size(), 2u * 640 + 2u * 348);
  expect_only_visible_page0_changed();
}

TEST_F(Rasteriser, DegeneratePolygonsAndThePen) {
  const ScreenPoint one[] = {{40, 50}};
  draw_polygon(1, one);
  EXPECT_EQ(lit(), (std::vector<Pixel>{{40, 50}}));
  fill_page(0, 0);
  fill_polygon(1, one);
  EXPECT_EQ(lit(), (std::vector<Pixel>{{40, 50}}));

  const ScreenPoint two[] = {{10, 10}, {15, 12}};
  fill_page(0, 0);
  draw_polygon(2, two);
  const std::vector<Pixel> segment = lit();
  fill_page(0, 0);
  draw_line(10, 10, 15, 12);
  EXPECT_EQ(segment, lit());
  EXPECT_EQ(pen_x, 15);
  EXPECT_EQ(pen_y, 12);

  // The pen stays at the last vertex, so a following line starts there.
  const ScreenPoint triangle[] = {{100, 100}, {120, 100}, {110, 90}};
  fill_polygon(3, triangle);
  EXPECT_EQ(pen_x, 110);
  EXPECT_EQ(pen_y, 90);
  // A fill has to leave edge_routine set to draw_line, the value that the last check of the
  // off-screen test expects as well.
  EXPECT_EQ(edge_routine, &draw_line);
  fill_page(0, 0);
  line_to(110, 80);
  EXPECT_EQ(lit(), sorted(box(110, 80, 110, 90)));
}

TEST_F(Rasteriser, FilledTriangleHas66Pixels) {
  const ScreenPoint triangle[] = {{0, 0}, {10, 0}, {0, 10}};
  fill_polygon(3, triangle);
  std::vector<Pixel> expected;
  // The slanted edge is included, so the rows shrink from 11 pixels to 1, and 11 + 10 + ... + 1 =
  // 66.
  for (int y = 0; y <= 10; ++y) {
    for (int x = 0; x <= 10 - y; ++x) expected.push_back({x, y});
  }
  EXPECT_EQ(lit(), sorted(expected));
  EXPECT_EQ(expected.size(), 66u);
  expect_only_visible_page0_changed();
}

// With one extent per row a gap cannot be stored. Row 3 has minimum 0 and maximum 9, so columns 4
// and 5 of the notch are painted too.
TEST_F(Rasteriser, ConcavePolygonIsFilledStraightAcrossItsNotch) {
  // A U: arms x 0-3 and 6-9 from row 0 down, joined by rows 7 to 9.
  const ScreenPoint u_shape[] = {{0, 0}, {3, 0}, {3, 6}, {6, 6},
                                 {6, 0}, {9, 0}, {9, 9}, {0, 9}};
  fill_polygon(8, u_shape);
  EXPECT_EQ(lit(), sorted(box(0, 0, 9, 9)));
}

// Each fill starts from empty row tables, whatever the fills before it, or
// a record_line of its own, left in them.
TEST_F(Rasteriser, FillsDoNotInheritEarlierRows) {
  const ScreenPoint tall[] = {{5, -20}, {600, 0}, {630, 349}, {0, 400}};
  const ScreenPoint small[] = {{300, 100}, {310, 100}, {300, 110}};
  const ScreenPoint one[] = {{50, 349}};
  fill_polygon(4, tall);
  record_line(-5, 200, 700, 220);
  record_line(0, 0, 639, 349);
  fill_page(0, 0);
  fill_polygon(3, small);
  std::vector<Pixel> expected;
  for (int y = 100; y <= 110; ++y) {
    for (int x = 300; x <= 310 - (y - 100); ++x) expected.push_back({x, y});
  }
  EXPECT_EQ(lit(), sorted(expected));
  fill_page(0, 0);
  // Row 349 lies inside the tall polygon but outside the small one, so an extent left from the
  // earlier calls would light more than this one pixel.
  fill_polygon(1, one);
  EXPECT_EQ(lit(), (std::vector<Pixel>{{50, 349}}));
}

// Every outline pixel is inside the fill of the same vertices, on convex and
// concave polygons alike.
TEST_F(Rasteriser, FillCoversTheOutline) {
  const std::vector<std::vector<ScreenPoint>> polygons = {
      {{300, 40}, {420, 95}, {380, 230}, {220, 210}, {205, 90}},
      {{10, 300}, {90, 310}, {40, 320}, {95, 345}, {5, 340}},
      {{600, 20}, {601, 200}, {450, 21}},
  };
  for (const auto& polygon : polygons) {
    const int16_t n = static_cast<int16_t>(polygon.size());
    fill_page(0, 0);
    draw_polygon(n, polygon.data());
    const std::vector<Pixel> outline = lit();
    fill_page(0, 0);
    fill_polygon(n, polygon.data());
    const std::vector<Pixel> filled = lit();
    // std::includes needs both ranges sorted, which lit() guarantees.
    EXPECT_TRUE(std::includes(filled.begin(), filled.end(), outline.begin(),
                              outline.end()));
    // Without this, a fill that painted only the outline would pass.
    EXPECT_GT(filled.size(), outline.size());
  }
}

// Off-screen coordinates: the on-screen part is drawn as it would be if the
// screen were larger, nothing else is touched, nothing breaks.
TEST_F(Rasteriser, OffScreenPartsAreSkipped) {
  // A line shifted off the screen keeps the pixels it has on the screen.
  draw_line(90, 95, 120, 110);
  std::vector<Pixel> expected;
  for (const auto& [x, y] : lit()) {
    // Of the 31 pixels drawn, the 21 from (100,100) to (120,110) survive the shift and become
    // (0,0) to (20,10).
    if (x - 100 >= 0 && y - 100 >= 0) expected.push_back({x - 100, y - 100});
  }
  fill_page(0, 0);
  draw_line(-10, -5, 20, 10);
  EXPECT_EQ(lit(), sorted(expected));

  // From -32768 to 32767 is 65536 columns, more than int16_t can hold, so a width computed in 16
  // bits before clipping would go wrong.
  const struct {
    int16_t x0, y0, x1, y1;
    std::vector<Pixel> pixels;
  } rectangles[] = {
      {-100, -100, 5, 3, box(0, 0, 5, 3)},
      {630, 340, 32767, 32767, box(630, 340, 639, 349)},
      {-32768, 10, 32767, 10, box(0, 10, 639, 10)},
      {-50, -50, -1, 300, {}},
      {640, 0, 700, 349, {}},
  };
  for (const auto& r : rectangles) {
    fill_page(0, 0);
    fill_rectangle(r.x0, r.y0, r.x1, r.y1);
    EXPECT_EQ(lit(), sorted(r.pixels)) << r.x0 << "," << r.y0;
  }

  // The right edge of the second square, at x = 700, is wholly off the screen, yet its rows must
  // be filled up to 639. Off-screen x values therefore have to count in the row extents, although
  // draw_line sets no pixel for them.
  const std::vector<ScreenPoint> squares[] = {
      {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}},
      {{600, 340}, {700, 340}, {700, 400}, {600, 400}},
  };
  const std::vector<Pixel> square_pixels[] = {box(0, 0, 100, 100),
                                              box(600, 340, 639, 349)};
  for (int i = 0; i < 2; ++i) {
    fill_page(0, 0);
    fill_polygon(4, squares[i].data());
    EXPECT_EQ(lit(), sorted(square_pixels[i])) << "square " << i;
  }
  expect_only_visible_page0_changed();
}

TEST_F(Rasteriser, WhollyOffScreenOrEmptyDrawsNothing) {
  const ScreenPoint left[] = {{-60, 10}, {-10, 10}, {-10, 60}, {-60, 60}};
  const ScreenPoint right[] = {{650, 10}, {900, 10}, {900, 60}};
  const ScreenPoint above[] = {{10, -60}, {60, -10}, {10, -10}};
  const ScreenPoint below[] = {{10, 350}, {60, 400}, {10, 32767}};
  // The lowest row is -1, just above the screen, and the width of 65535 overflows 16-bit
  // arithmetic.
  const ScreenPoint huge[] = {
      {-32768, -32768}, {32767, -32768}, {32767, -1}, {-32768, -1}};
  // Only the first three vertices of each array are used, also for the one that has four.
  for (const ScreenPoint* polygon : {left, right, above, below}) {
    fill_polygon(3, polygon);
    draw_polygon(3, polygon);
  }
  fill_polygon(4, huge);
  draw_polygon(4, huge);
  // A count of zero or less must draw nothing.
  fill_polygon(0, left);
  fill_polygon(-5, left);
  draw_polygon(0, left);
  draw_polygon(-5, left);
  draw_line(-32768, -32768, 32767, -1);
  draw_line(32767, 32767, -32768, 350);
  draw_line(700, -10, 700, 500);
  // Sides pulled in to the screen's edge would show up as a border, so an outline must be skipped
  // where a filled rectangle is clipped.
  draw_rectangle(-5, -5, 700, 400);  // its sides all lie off the screen
  // Covers -100 to -1 and so stops one pixel short of column 0.
  fill_span(-100, 50, 100);
  fill_span(640, 50, 10);
  fill_span(0, 350, 10);
  fill_span(0, -1, 10);
  EXPECT_EQ(lit(), std::vector<Pixel>{});
  expect_only_visible_page0_changed();
  EXPECT_EQ(edge_routine, &draw_line);
}

// Drawing on page 1 stays on page 1, clipped at the same edges.
TEST_F(Rasteriser, DrawPage1LeavesPage0Alone) {
  select_pages(1, 1);
  fill_rectangle(-10, -10, 700, 400);
  draw_line(0, 0, 639, 349);
  EXPECT_TRUE(all_zero(0, 0, ADAPTER_PAGE_BYTES));
  // Equality means each visible pixel is lit, which works because SetUp's colour 5 is not 0.
  EXPECT_EQ(lit(1).size(), static_cast<size_t>(SCREEN_PIXELS));
  EXPECT_TRUE(all_zero(1, SCREEN_PIXELS, ADAPTER_PAGE_BYTES));
}

}  // namespace
}  // namespace arkenta::display_test
