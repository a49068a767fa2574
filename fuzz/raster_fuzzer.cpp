// The rasteriser and the cell operations with arbitrary coordinates and
// rectangles: the input is decoded into a sequence of drawing operations.
//
// Before each operation every byte of both pages that it has no business
// touching is poisoned for AddressSanitizer, so a stray read or write is a
// report at the faulty instruction. An operation may touch:
//   - a line, rectangle, polygon, span or text: the cells of its bounding
//     box on the page drawn on (the visible part, never the save area);
//   - replace_colour: the cells of its rectangle on the page drawn on;
//   - save_rectangle: its cells on the page read from, and the save area of
//     the page drawn on;
//   - restore_rectangle: the save area of the page read from, and its cells
//     on the page drawn on;
//   - clear_draw_page: the whole page drawn on.
// After the sequence both pages must hold only colour indices.
#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/display_model.h"
#include "display/rasteriser.h"
#include "display/text_and_save_areas.h"
#include "fuzz_support.h"
#include "pc/adapter.h"
#include "pc/bios.h"

using namespace arkenta;

namespace {

constexpr int CELL = 8;
constexpr int SAVE_AREA_BYTE = SAVE_AREA_START * CELL;

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  int16_t raw() {
    const uint8_t lo = byte();
    return static_cast<int16_t>(lo | byte() << 8);
  }
  // Mostly near the screen, where clipping decides; sometimes any value.
  int16_t coordinate() {
    const int16_t v = raw();
    if ((v & 3) == 0) return v;
    return static_cast<int16_t>((v >> 2) % 1024 - 192);
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// A box of pixels, inclusive; empty when left > right or top > bottom.
struct Box {
  int left;
  int top;
  int right;
  int bottom;
};

Box bounds_of(const ScreenPoint* p, int n, int x, int y) {
  Box b{x, y, x, y};
  for (int i = 0; i < n; ++i) {
    b.left = std::min<int>(b.left, p[i].x);
    b.right = std::max<int>(b.right, p[i].x);
    b.top = std::min<int>(b.top, p[i].y);
    b.bottom = std::max<int>(b.bottom, p[i].y);
  }
  return b;
}

Box ordered(int x0, int y0, int x1, int y1) {
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1),
          std::max(y0, y1)};
}

Box cells(int col_left, int col_right, int y_top, int y_bottom) {
  return {col_left * CELL, y_top, col_right * CELL + CELL - 1, y_bottom};
}

void poison_all() {
  ASAN_POISON_MEMORY_REGION(adapter_page(0), ADAPTER_PAGE_BYTES);
  ASAN_POISON_MEMORY_REGION(adapter_page(1), ADAPTER_PAGE_BYTES);
}

void unpoison_all() {
  ASAN_UNPOISON_MEMORY_REGION(adapter_page(0), ADAPTER_PAGE_BYTES);
  ASAN_UNPOISON_MEMORY_REGION(adapter_page(1), ADAPTER_PAGE_BYTES);
}

// Allows the on-screen cells of a pixel box on one page.
void allow_box(int16_t page, Box b) {
  const int left = std::max(b.left, 0) / CELL * CELL;
  const int right = std::min(b.right, SCREEN_WIDTH - 1) / CELL * CELL + CELL;
  const int top = std::max(b.top, 0);
  const int bottom = std::min(b.bottom, SCREEN_HEIGHT - 1);
  if (b.left > b.right || b.top > b.bottom || left >= right || top > bottom) {
    return;
  }
  uint8_t* pixels = page_pixels(page);
  for (int y = top; y <= bottom; ++y) {
    ASAN_UNPOISON_MEMORY_REGION(pixels + y * SCREEN_WIDTH + left, right - left);
  }
}

void allow_save_area(int16_t page) {
  ASAN_UNPOISON_MEMORY_REGION(page_pixels(page) + SAVE_AREA_BYTE,
                              ADAPTER_PAGE_BYTES - SAVE_AREA_BYTE);
}

void run_operation(Input& in) {
  const uint8_t op = in.byte() % 16;
  ScreenPoint points[24];
  poison_all();
  switch (op) {
    case 0:
      unpoison_all();
      set_colour(in.raw());
      break;
    case 1: {
      unpoison_all();
      const int16_t source = in.raw() & 3;  // 2 and 3 are not pages
      select_pages(source, in.raw() & 3);
      break;
    }
    case 2: {
      unpoison_all();
      const int16_t x = in.coordinate();
      move_to(x, in.coordinate());
      break;
    }
    case 3: {
      const int16_t x = in.coordinate();
      const int16_t y = in.coordinate();
      allow_box(draw_page, ordered(pen_x, pen_y, x, y));
      line_to(x, y);
      break;
    }
    case 4:
    case 5:
    case 6: {
      const int16_t x0 = in.coordinate();
      const int16_t y0 = in.coordinate();
      const int16_t x1 = in.coordinate();
      const int16_t y1 = in.coordinate();
      allow_box(draw_page, ordered(x0, y0, x1, y1));
      if (op == 4) draw_line(x0, y0, x1, y1);
      if (op == 5) draw_rectangle(x0, y0, x1, y1);
      if (op == 6) fill_rectangle(x0, y0, x1, y1);
      break;
    }
    case 7:
    case 8: {
      // Counts of 0 and below are allowed too: they draw nothing.
      const int16_t n = static_cast<int16_t>(in.byte() % 26 - 2);
      for (int i = 0; i < n; ++i) {
        points[i].x = in.coordinate();
        points[i].y = in.coordinate();
      }
      if (n > 0) {
        allow_box(draw_page,
                  bounds_of(points, n, points[n - 1].x, points[n - 1].y));
      }
      if (op == 7) draw_polygon(n, points);
      if (op == 8) fill_polygon(n, points);
      break;
    }
    case 9: {
      const int16_t x = in.coordinate();
      const int16_t y = in.coordinate();
      const int16_t count = in.coordinate();
      if (count > 0) allow_box(draw_page, {x, y, x + count - 1, y});
      fill_span(x, y, count);
      break;
    }
    case 10: {
      char text[40];
      const int length = in.byte() % 40;
      for (int i = 0; i < length; ++i) {
        // Any character but the terminator.
        const uint8_t c = in.byte();
        text[i] = static_cast<char>(c == 0 ? 1 : c);
      }
      text[length] = '\0';
      const int16_t column = static_cast<int16_t>(in.coordinate() / CELL);
      const int16_t row = in.coordinate();
      const int16_t colour = in.raw();
      if (length > 0) {
        allow_box(draw_page, cells(column, column + length - 1, row,
                                   row + FONT_HEIGHT - 1));
      }
      draw_text(text, column, row, colour);
      break;
    }
    case 11:
    case 12:
    case 13: {
      const int16_t c0 = static_cast<int16_t>(in.coordinate() / CELL);
      const int16_t c1 = static_cast<int16_t>(in.coordinate() / CELL);
      const int16_t y0 = in.coordinate();
      const int16_t y1 = in.coordinate();
      const Box box = cells(c0, c1, y0, y1);
      if (op == 11) {
        allow_box(source_page, box);
        allow_save_area(draw_page);
        save_rectangle(c0, c1, y0, y1);
      } else if (op == 12) {
        allow_save_area(source_page);
        allow_box(draw_page, box);
        restore_rectangle(c0, c1, y0, y1);
      } else {
        allow_box(draw_page, box);
        const int16_t from = in.raw();
        replace_colour(c0, c1, y0, y1, from, in.raw());
      }
      break;
    }
    case 14:
      unpoison_all();
      poison_all();
      ASAN_UNPOISON_MEMORY_REGION(page_pixels(draw_page), ADAPTER_PAGE_BYTES);
      clear_draw_page();
      break;
    case 15:
      unpoison_all();
      show_page(in.raw());
      break;
  }
  unpoison_all();
}

// Both pages start striped in every colour, so that recolouring and saving
// move something.
uint8_t start_pages[2][ADAPTER_PAGE_BYTES];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up_fuzz_process();
  for (int page = 0; page < 2; ++page) {
    for (int i = 0; i < ADAPTER_PAGE_BYTES; ++i) {
      start_pages[page][i] = static_cast<uint8_t>((i / 7 + page) & 15);
    }
  }
  const auto aligned = [](const void* p) {
    return reinterpret_cast<uintptr_t>(p) % CELL == 0;
  };
  // Poisoning works on 8-byte granules: cells must start on one.
  if (!aligned(adapter_page(0)) || !aligned(adapter_page(1))) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::memcpy(adapter_page(0), start_pages[0], ADAPTER_PAGE_BYTES);
  std::memcpy(adapter_page(1), start_pages[1], ADAPTER_PAGE_BYTES);
  select_pages(0, 0);
  set_colour(15);
  move_to(0, 0);

  Input in(data, size);
  for (int ops = 0; ops < 64 && !in.empty(); ++ops) run_operation(in);
  fuzz::check_pages_hold_colour_indices();
  return 0;
}
