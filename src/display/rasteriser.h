// Lines, rectangles and polygons in current_colour on draw_page.
#pragma once

#include <cstdint>

#include "display/screen_layout.h"

namespace arkenta {

struct ScreenPoint {
  int16_t x;
  int16_t y;
};

constexpr int MAX_TABLE_ROWS = 1024;

extern int16_t pen_x;
extern int16_t pen_y;

// Drawing reaches only the clip rectangle (inclusive), the whole screen
// unless narrowed: the renderer keeps each solid inside its view whatever
// a damaged data file holds.
void set_clip(const ScreenRect& area);
void clear_clip();

void move_to(int16_t x, int16_t y);
void line_to(int16_t x, int16_t y);
void draw_rectangle(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
void fill_rectangle(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
inline void fill_rectangle(const ScreenRect& r) {
  fill_rectangle(r.left, r.top, r.right, r.bottom);
}
void draw_polygon(int16_t n, const ScreenPoint* points);
void fill_polygon(int16_t n, const ScreenPoint* points);

// The pixels draw_line sets, in `first` and `second` by turns, `dash`
// pixels each from the line's left end (or top, when upright).
void draw_dashed_line(int16_t x0, int16_t y0, int16_t x1, int16_t y1,
                      uint8_t first, uint8_t second, int16_t dash);
// Exposed for tests.
void draw_line(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
void fill_span(int16_t x, int16_t y, int16_t count);

// Visits the pixels draw_line would set and records each row's extent in the
// row tables instead of drawing.
void record_line(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
// The closing edge from the pen to vertex 0, then vertex i to i + 1, each
// through edge_routine.
void walk_polygon(int16_t n, const ScreenPoint* points);

using EdgeRoutine = void (*)(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
// draw_line except while fill_polygon traces its outline.
extern EdgeRoutine edge_routine;

// The fill's row tables: valid only inside fill_polygon.
extern int16_t row_min_x[MAX_TABLE_ROWS];
extern int16_t row_max_x[MAX_TABLE_ROWS];
extern int16_t top_row;
extern int16_t bottom_row;

}  // namespace arkenta
