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

// The clip rectangle, inclusive; always inside the screen.
int clip_left = 0;
int clip_top = 0;
int clip_right = SCREEN_WIDTH - 1;
int clip_bottom = SCREEN_HEIGHT - 1;

bool on_screen(int x, int y) {
  return x >= clip_left && x <= clip_right && y >= clip_top && y <= clip_bottom;
}

// Repeats a 16-byte pattern over n >= 16 bytes, one store per 16 bytes:
// unaligned stores at both ends and aligned ones between, overlapping them.
// The pattern must therefore look the same from any even offset (one
// repeated byte, or one repeated 16-bit entry at an even address).
inline void store_pattern(uint8_t* p, int n, const uint64_t pattern[2]) {
  uint8_t* const end = p + n;
  std::memcpy(p, pattern, 16);
  uint8_t* q = p + 16 - (reinterpret_cast<uintptr_t>(p) & 15);
  for (; q + 16 <= end; q += 16) std::memcpy(q, pattern, 16);
  std::memcpy(end - 16, pattern, 16);
}

// Sets n pixels from p, two cells (16 bytes) per store. Short runs are the
// common case, and the string instructions that compilers emit for a bounded
// memset cost more than the run itself.
inline void set_pixels(uint8_t* p, int n, uint8_t colour) {
  const uint64_t eight = colour * 0x0101010101010101u;
  const uint64_t sixteen[2] = {eight, eight};
  if (n >= 16) {
    store_pattern(p, n, sixteen);
  } else if (n >= 8) {
    std::memcpy(p, &eight, 8);
    std::memcpy(p + n - 8, &eight, 8);
  } else {
    for (int i = 0; i < n; ++i) p[i] = colour;
  }
}

// Sets entries first to last of a row table to value.
void reset_rows(int16_t* table, int16_t value, int first, int last) {
  const int bytes = (last - first + 1) * static_cast<int>(sizeof *table);
  if (bytes < 16) {
    std::fill(table + first, table + last + 1, value);
    return;
  }
  const uint64_t four = static_cast<uint16_t>(value) * 0x0001000100010001u;
  const uint64_t eight[2] = {four, four};
  store_pattern(reinterpret_cast<uint8_t*>(table + first), bytes, eight);
}

// The rows of the row tables that may hold anything but "nothing recorded":
// those record_line has written since the last reset. Resetting only these
// leaves the tables exactly as a reset of all rows would, without rewriting
// 350 rows for every small face. At program load the tables hold zeros, so
// every row counts.
int recorded_top = 0;
int recorded_bottom = SCREEN_HEIGHT - 1;

// The pixels from left to right on row y, clipped.
inline void fill_run(uint8_t* page, uint8_t colour, int y, int left,
                     int right) {
  if (y < clip_top || y > clip_bottom) return;
  left = std::max(left, clip_left);
  right = std::min(right, clip_right);
  if (left > right) return;
  set_pixels(page + y * SCREEN_WIDTH + left, right - left + 1, colour);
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

// Draws a line known to lie wholly inside the clip: no checks per pixel.
struct DrawOnScreen {
  uint8_t* page;
  uint8_t colour;
  void pixel(int x, int y) { page[y * SCREEN_WIDTH + x] = colour; }
  void vertical(int x, int top, int bottom) {
    uint8_t* p = page + top * SCREEN_WIDTH + x;
    for (int y = top; y <= bottom; ++y, p += SCREEN_WIDTH) *p = colour;
  }
  void horizontal(int left, int right, int y) {
    set_pixels(page + y * SCREEN_WIDTH + left, right - left + 1, colour);
  }
};

// Draws a line that reaches outside the clip: its pixels there are
// skipped.
struct DrawClipped {
  uint8_t* page;
  uint8_t colour;
  void pixel(int x, int y) {
    if (on_screen(x, y)) page[y * SCREEN_WIDTH + x] = colour;
  }
  void vertical(int x, int top, int bottom) {
    if (x < clip_left || x > clip_right) return;
    top = std::max(top, clip_top);
    bottom = std::min(bottom, clip_bottom);
    DrawOnScreen{page, colour}.vertical(x, top, bottom);
  }
  void horizontal(int left, int right, int y) {
    fill_run(page, colour, y, left, right);
  }
};

// Records the extent of each row. Rows outside the clip are not recorded,
// so the fill never reaches outside the row tables or the page; x is
// recorded as it is and clipped when the row is filled. top_row and bottom_row
// are set once per line by record_line: a line reaches every row between its
// ends.
template <bool CHECK_ROWS>
struct Recorder {
  void pixel(int x, int y) {
    if (CHECK_ROWS && (y < clip_top || y > clip_bottom)) return;
    const int16_t px = static_cast<int16_t>(x);
    row_min_x[y] = std::min(row_min_x[y], px);
    row_max_x[y] = std::max(row_max_x[y], px);
  }
  // One pass per table keeps each loop to one load and one store a row.
  void vertical(int x, int top, int bottom) {
    top = std::max(top, clip_top);
    bottom = std::min(bottom, clip_bottom);
    const int16_t px = static_cast<int16_t>(x);
    for (int y = top; y <= bottom; ++y) {
      row_min_x[y] = std::min(row_min_x[y], px);
    }
    for (int y = top; y <= bottom; ++y) {
      row_max_x[y] = std::max(row_max_x[y], px);
    }
  }
  // The two end pixels give the row the same extent as the whole run.
  void horizontal(int left, int right, int y) {
    pixel(left, y);
    pixel(right, y);
  }
};

// The page drawn on, for writing only inside the clip and the box from
// (left, top) to (right, bottom).
uint8_t* draw_page_within(int left, int top, int right, int bottom) {
  return page_pixels_within(
      draw_page, std::max(left, clip_left), std::max(top, clip_top),
      std::min(right, clip_right), std::min(bottom, clip_bottom));
}

}  // namespace

void draw_line(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  // A line lies within the box of its end points, which is all it can change.
  uint8_t* page = draw_page_within(std::min(x0, x1), std::min(y0, y1),
                                   std::max(x0, x1), std::max(y0, y1));
  if (on_screen(x0, y0) && on_screen(x1, y1)) {
    DrawOnScreen sink{page, current_colour};
    trace_line(x0, y0, x1, y1, sink);
    return;
  }
  if (std::max<int>(x0, x1) < clip_left || std::min<int>(x0, x1) > clip_right ||
      std::max<int>(y0, y1) < clip_top || std::min<int>(y0, y1) > clip_bottom) {
    return;
  }
  DrawClipped sink{page, current_colour};
  trace_line(x0, y0, x1, y1, sink);
}

namespace {

// Sets the pixels of a line in two colours by turns, `dash` pixels each,
// counted along the line from its left end (its top, when upright).
struct DrawDashed {
  uint8_t* page;
  uint8_t colours[2];
  int dash;
  int count = 0;
  void pixel(int x, int y) {
    if (on_screen(x, y))
      page[y * SCREEN_WIDTH + x] = colours[(count / dash) % 2];
    ++count;
  }
  void vertical(int x, int top, int bottom) {
    for (int y = top; y <= bottom; ++y) pixel(x, y);
  }
  void horizontal(int left, int right, int y) {
    for (int x = left; x <= right; ++x) pixel(x, y);
  }
};

}  // namespace

void draw_dashed_line(int16_t x0, int16_t y0, int16_t x1, int16_t y1,
                      uint8_t first, uint8_t second, int16_t dash) {
  uint8_t* page = draw_page_within(std::min(x0, x1), std::min(y0, y1),
                                   std::max(x0, x1), std::max(y0, y1));
  DrawDashed sink{
      page,
      {static_cast<uint8_t>(first & 0x0F), static_cast<uint8_t>(second & 0x0F)},
      std::max<int>(dash, 1)};
  trace_line(x0, y0, x1, y1, sink);
}

void record_line(int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  const int top = std::max<int>(std::min(y0, y1), clip_top);
  const int bottom = std::min<int>(std::max(y0, y1), clip_bottom);
  if (top > bottom) return;
  top_row = std::min<int16_t>(top_row, top);
  bottom_row = std::max<int16_t>(bottom_row, bottom);
  recorded_top = std::min(recorded_top, top);
  recorded_bottom = std::max(recorded_bottom, bottom);
  if (y0 >= clip_top && y1 >= clip_top && y0 <= clip_bottom &&
      y1 <= clip_bottom) {
    Recorder<false> sink;
    trace_line(x0, y0, x1, y1, sink);
  } else {
    Recorder<true> sink;
    trace_line(x0, y0, x1, y1, sink);
  }
}

void fill_span(int16_t x, int16_t y, int16_t count) {
  if (count <= 0) return;
  fill_run(draw_page_within(x, y, x + count - 1, y), current_colour, y, x,
           x + count - 1);
}

void set_clip(const ScreenRect& area) {
  clip_left = std::max<int>(std::min(area.left, area.right), 0);
  clip_right = std::min<int>(std::max(area.left, area.right), SCREEN_WIDTH - 1);
  clip_top = std::max<int>(std::min(area.top, area.bottom), 0);
  clip_bottom =
      std::min<int>(std::max(area.top, area.bottom), SCREEN_HEIGHT - 1);
}

void clear_clip() { set_clip({0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1}); }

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
  const int top = std::max<int>(y0, clip_top);
  const int bottom = std::min<int>(y1, clip_bottom);
  const int left = std::max<int>(x0, clip_left);
  const int right = std::min<int>(x1, clip_right);
  if (top > bottom || left > right) return;
  uint8_t* p = page_pixels_within(draw_page, left, top, right, bottom) +
               top * SCREEN_WIDTH + left;
  for (int y = top; y <= bottom; ++y, p += SCREEN_WIDTH) {
    set_pixels(p, right - left + 1, current_colour);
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
  if (recorded_top <= recorded_bottom) {
    reset_rows(row_min_x, INT16_MAX, recorded_top, recorded_bottom);
    reset_rows(row_max_x, INT16_MIN, recorded_top, recorded_bottom);
    recorded_top = SCREEN_HEIGHT;
    recorded_bottom = -1;
  }
  top_row = SCREEN_HEIGHT;
  bottom_row = 0;

  edge_routine = record_line;
  move_to(points[n - 1].x, points[n - 1].y);
  walk_polygon(n, points);

  const uint8_t colour = current_colour;
  const int top = top_row;
  const int bottom = bottom_row;
  // Recorded rows lie inside the clip, and every fill is clipped across.
  uint8_t* page = draw_page_within(clip_left, top, clip_right, bottom);
  uint8_t* row = page + top * SCREEN_WIDTH;
  for (int y = top; y <= bottom; ++y, row += SCREEN_WIDTH) {
    // Recorded rows all lie inside the clip; x is clipped here. A row with
    // nothing recorded has min > max and is skipped.
    const int left = std::max<int>(row_min_x[y], clip_left);
    const int right = std::min<int>(row_max_x[y], clip_right);
    if (left <= right) set_pixels(row + left, right - left + 1, colour);
  }
  edge_routine = draw_line;
}

}  // namespace arkenta
