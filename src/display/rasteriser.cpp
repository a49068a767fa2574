#include "display/rasteriser.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "display/display_model.h"

namespace arkenta {

int16_t pen_x = 0;
int16_t pen_y = 0;
EdgeRoutine edge_routine = draw_line;
int16_t row_min_x[MAX_TABLE_ROWS];
int16_t row_max_x[MAX_TABLE_ROWS];
int16_t top_row = SCREEN_HEIGHT;
int16_t bottom_row = 0;

namespace {

bool on_screen(int x, int y) {
  return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
}

// The pixels from left to right on row y, clipped to the screen: one store
// per byte, all of them in one memset.
void fill_run(uint8_t* page, uint8_t colour, int y, int left, int right) {
  if (y < 0 || y >= SCREEN_HEIGHT) return;
  left = std::max(left, 0);
  right = std::min(right, SCREEN_WIDTH - 1);
  if (left > right) return;
  std::memset(page + y * SCREEN_WIDTH + left, colour, right - left + 1);
}

// Bresenham's line, the one tracer behind draw_line and record_line, so both
// visit exactly the same pixels. The kind of line is chosen once; each kind
// has its own loop, and the sink's calls are inlined into it.
template <class Sink>
inline void trace_line(int x0, int y0, int x1, int y1, Sink& sink) {
  if (x0 == x1) {
    sink.vertical(x0, std::min(y0, y1), std::max(y0, y1));
    return;
  }
  // Every other line is traced from its left end, so the pixels do not
  // depend on which end comes first.
  if (x1 < x0) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  if (y0 == y1) {
    sink.horizontal(x0, x1, y0);
    return;
  }
  const int dx = x1 - x0;
  const int dy = std::abs(y1 - y0);
  const int sy = y1 > y0 ? 1 : -1;
  int x = x0;
  int y = y0;
  if (dy <= dx) {
    // x-major; a diagonal counts as x-major, an error of 0 steps y.
    int e = 2 * dy - dx;
    for (int i = 0; i <= dx; ++i) {
      sink.pixel(x, y);
      ++x;
      if (e >= 0) {
        y += sy;
        e += 2 * dy - 2 * dx;
      } else {
        e += 2 * dy;
      }
    }
  } else {
    int e = 2 * dx - dy;
    for (int i = 0; i <= dy; ++i) {
      sink.pixel(x, y);
      y += sy;
      if (e >= 0) {
        ++x;
        e += 2 * dx - 2 * dy;
      } else {
        e += 2 * dx;
      }
    }
  }
}

// Draws a line known to lie wholly on the screen: no checks per pixel.
struct DrawOnScreen {
  uint8_t* page;
  uint8_t colour;
  void pixel(int x, int y) { page[y * SCREEN_WIDTH + x] = colour; }
  void vertical(int x, int top, int bottom) {
    uint8_t* p = page + top * SCREEN_WIDTH + x;
    for (int y = top; y <= bottom; ++y, p += SCREEN_WIDTH) *p = colour;
  }
  void horizontal(int left, int right, int y) {
    std::memset(page + y * SCREEN_WIDTH + left, colour, right - left + 1);
  }
};

// Draws a line that reaches off the screen: its off-screen pixels are
// skipped.
struct DrawClipped {
  uint8_t* page;
  uint8_t colour;
  void pixel(int x, int y) {
    if (on_screen(x, y)) page[y * SCREEN_WIDTH + x] = colour;
  }
  void vertical(int x, int top, int bottom) {
    if (x < 0 || x >= SCREEN_WIDTH) return;
    top = std::max(top, 0);
    bottom = std::min(bottom, SCREEN_HEIGHT - 1);
    DrawOnScreen{page, colour}.vertical(x, top, bottom);
  }
  void horizontal(int left, int right, int y) {
    fill_run(page, colour, y, left, right);
  }
};

// Records the extent of each row. Rows off the screen are not recorded, so
// the fill never reaches outside the row tables or the page; x is recorded
// as it is and clipped when the row is filled.
struct Recorder {
  void pixel(int x, int y) {
    if (y < 0 || y >= SCREEN_HEIGHT) return;
    const int16_t px = static_cast<int16_t>(x);
    const int16_t py = static_cast<int16_t>(y);
    if (py < top_row) top_row = py;
    if (py > bottom_row) bottom_row = py;
    if (px < row_min_x[py]) row_min_x[py] = px;
    if (px > row_max_x[py]) row_max_x[py] = px;
  }
  void vertical(int x, int top, int bottom) {
    top = std::max(top, 0);
    bottom = std::min(bottom, SCREEN_HEIGHT - 1);
    for (int y = top; y <= bottom; ++y) pixel(x, y);
  }
  // The two end pixels give the row the same extent as the whole run.
  void horizontal(int left, int right, int y) {
    pixel(left, y);
    pixel(right, y);
  }
};

}  // namespace

void draw_line(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  uint8_t* page = page_pixels(draw_page);
  if (on_screen(x0, y0) && on_screen(x1, y1)) {
    DrawOnScreen sink{page, current_colour};
    trace_line(x0, y0, x1, y1, sink);
    return;
  }
  // A line lies within the box of its end points.
  if (std::max(x0, x1) < 0 || std::min(x0, x1) >= SCREEN_WIDTH ||
      std::max(y0, y1) < 0 || std::min(y0, y1) >= SCREEN_HEIGHT) {
    return;
  }
  DrawClipped sink{page, current_colour};
  trace_line(x0, y0, x1, y1, sink);
}

void record_line(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  Recorder sink;
  trace_line(x0, y0, x1, y1, sink);
}

void fill_span(int16_t x, int16_t y, int16_t count) {
  if (count <= 0) return;
  fill_run(page_pixels(draw_page), current_colour, y, x, x + count - 1);
}

void move_to(int16_t x, int16_t y) {
  pen_x = x;
  pen_y = y;
}

void line_to(int16_t x, int16_t y) { draw_line(pen_x, pen_y, x, y); }

void draw_rectangle(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  draw_line(x0, y0, x1, y0);
  draw_line(x1, y0, x1, y1);
  draw_line(x1, y1, x0, y1);
  draw_line(x0, y1, x0, y0);
}

void fill_rectangle(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  const int top = std::max<int>(y0, 0);
  const int bottom = std::min<int>(y1, SCREEN_HEIGHT - 1);
  const int left = std::max<int>(x0, 0);
  const int right = std::min<int>(x1, SCREEN_WIDTH - 1);
  if (top > bottom || left > right) return;
  uint8_t* p = page_pixels(draw_page) + top * SCREEN_WIDTH + left;
  for (int y = top; y <= bottom; ++y, p += SCREEN_WIDTH) {
    std::memset(p, current_colour, right - left + 1);
  }
}

void walk_polygon(int16_t n, const ScreenPoint* points) {
  if (n <= 0) return;
  edge_routine(pen_x, pen_y, points[0].x, points[0].y);
  for (int i = 0; i + 1 < n; ++i) {
    edge_routine(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
  }
}

void draw_polygon(int16_t n, const ScreenPoint* points) {
  if (n < 1) return;
  move_to(points[n - 1].x, points[n - 1].y);
  walk_polygon(n, points);
}

void fill_polygon(int16_t n, const ScreenPoint* points) {
  if (n < 1) return;
  // "Nothing recorded" is the widest pair, not 639 and 0: identical for an
  // outline on the screen, and an outline reaching off the left or right
  // edge still fills exactly its on-screen part.
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    row_min_x[y] = INT16_MAX;
    row_max_x[y] = INT16_MIN;
  }
  top_row = SCREEN_HEIGHT;
  bottom_row = 0;

  edge_routine = record_line;
  move_to(points[n - 1].x, points[n - 1].y);
  walk_polygon(n, points);

  uint8_t* page = page_pixels(draw_page);
  for (int y = top_row; y <= bottom_row; ++y) {
    if (row_min_x[y] <= row_max_x[y]) {
      fill_run(page, current_colour, y, row_min_x[y], row_max_x[y]);
    }
  }
  edge_routine = draw_line;
}

}  // namespace arkenta
