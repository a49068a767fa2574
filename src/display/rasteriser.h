// Lines, rectangles and polygons in current_colour on draw_page.
#pragma once

#include <cstdint>

namespace arkenta {

struct ScreenPoint {
  int16_t x;
  int16_t y;
};

constexpr int MAX_TABLE_ROWS = 1024;

extern int16_t pen_x;
extern int16_t pen_y;

void move_to(int16_t x, int16_t y);
void line_to(int16_t x, int16_t y);
void draw_rectangle(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
void fill_rectangle(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
void draw_polygon(int16_t n, const ScreenPoint* points);
void fill_polygon(int16_t n, const ScreenPoint* points);

// Exposed for tests.
void draw_line(int16_t x0, int16_t y0, int16_t x1, int16_t y1);
void fill_span(int16_t x, int16_t y, int16_t count);

}  // namespace arkenta
