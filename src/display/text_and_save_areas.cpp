#include "display/text_and_save_areas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "display/display_model.h"
#include "pc/bios.h"

namespace arkenta {

namespace {

constexpr int CELL_PIXELS = 8;
constexpr int SAVE_AREA_BYTE = SAVE_AREA_START * CELL_PIXELS;

// Two cells and one cell of pixels, compared and changed at once, as the
// adapter compares a whole cell against the colour in one read.
using Pixels16 = uint8_t __attribute__((vector_size(16)));
using Pixels8 = uint8_t __attribute__((vector_size(8)));

// The matching pixels of the group at `at` take the colour to; the others
// keep theirs.
template <class Pixels>
inline void replace_in_group(uint8_t* at, uint8_t from, uint8_t to) {
  Pixels pixels;
  std::memcpy(&pixels, at, sizeof pixels);
  const Pixels change = Pixels{} + static_cast<uint8_t>(from ^ to);
  pixels ^= reinterpret_cast<Pixels>(pixels == (Pixels{} + from)) & change;
  std::memcpy(at, &pixels, sizeof pixels);
}

// Changes every byte of from in the n bytes at p, a whole number of cells,
// to to.
inline void replace_in_row(uint8_t* p, int n, uint8_t from, uint8_t to) {
  int i = 0;
  for (; i + 16 <= n; i += 16) replace_in_group<Pixels16>(p + i, from, to);
  if (i < n) replace_in_group<Pixels8>(p + i, from, to);
}

// Copies n bytes, a whole number of cells, four cells per step. A plain
// memcpy of a row is slower here: compilers turn a copy of bounded size into
// string instructions whose start-up cost exceeds a short row.
inline void copy_cells(uint8_t* to, const uint8_t* from, int n) {
  int i = 0;
  for (; i + 32 <= n; i += 32) std::memcpy(to + i, from + i, 32);
  if (i + 16 <= n) {
    std::memcpy(to + i, from + i, 16);
    i += 16;
  }
  if (i < n) std::memcpy(to + i, from + i, 8);
}

// A cell rectangle with ordered bounds that fits the save area. Anything else
// is refused: the packed layout of a larger one would run off the page.
bool fits_save_area(int col_left, int col_right, int y_top, int y_bottom) {
  if (col_left > col_right || y_top > y_bottom) return false;
  const int64_t cells =
      static_cast<int64_t>(col_right - col_left + 1) * (y_bottom - y_top + 1);
  return cells <= SAVE_AREA_CELLS;
}

// Copies between the visible rectangle of one page and the save area of
// another, row by row. The packed layout is that of the whole rectangle;
// cells off the screen are skipped, so a save and a restore of the same
// bounds still pair up.
void copy_rectangle(bool to_save_area, int col_left, int col_right, int y_top,
                    int y_bottom) {
  if (!fits_save_area(col_left, col_right, y_top, y_bottom)) return;
  const int width = col_right - col_left + 1;
  const int first_col = std::max(col_left, 0);
  const int last_col = std::min(col_right, BYTES_PER_ROW - 1);
  const int first_row = std::max(y_top, 0);
  const int last_row = std::min(y_bottom, SCREEN_HEIGHT - 1);
  if (first_col > last_col || first_row > last_row) return;

  const int row_bytes = (last_col - first_col + 1) * CELL_PIXELS;
  uint8_t* const save_page =
      page_pixels(to_save_area ? draw_page : source_page) + SAVE_AREA_BYTE;
  uint8_t* const screen_page =
      page_pixels(to_save_area ? source_page : draw_page);
  for (int y = first_row; y <= last_row; ++y) {
    uint8_t* screen = screen_page + y * SCREEN_WIDTH + first_col * CELL_PIXELS;
    uint8_t* saved =
        save_page +
        ((y - y_top) * width + (first_col - col_left)) * CELL_PIXELS;
    if (to_save_area) {
      copy_cells(saved, screen, row_bytes);
    } else {
      copy_cells(screen, saved, row_bytes);
    }
  }
}

DrawnTextWatcher text_watcher = nullptr;

}  // namespace

void watch_drawn_texts(DrawnTextWatcher watcher) { text_watcher = watcher; }

void draw_text(const char* text, int16_t column, int16_t row, int16_t colour) {
  if (text == nullptr) return;
  if (text_watcher != nullptr) text_watcher(text, column, row, colour);
  const uint8_t ink = static_cast<uint8_t>(colour & 0x0F);
  // Glyph rows off the screen are skipped, and so are characters whose
  // column lies off it.
  const int first_glyph_row = std::max(0, -row);
  const int end_glyph_row = std::min(FONT_HEIGHT, SCREEN_HEIGHT - row);
  if (first_glyph_row >= end_glyph_row) return;
  uint8_t* const page = page_pixels(draw_page);
  int cell = column;
  for (const char* c = text; *c != '\0'; ++c, ++cell) {
    if (cell < 0) continue;
    if (cell >= BYTES_PER_ROW) break;
    const uint8_t* glyph =
        BIOS_FONT + static_cast<unsigned char>(*c) * FONT_HEIGHT;
    uint8_t* pixels =
        page + (row + first_glyph_row) * SCREEN_WIDTH + cell * CELL_PIXELS;
    for (int r = first_glyph_row; r < end_glyph_row;
         ++r, pixels += SCREEN_WIDTH) {
      const uint8_t bits = glyph[r];
      // Only the glyph's own pixels change: the text has no background.
      for (int b = 0; b < CELL_PIXELS; ++b) {
        if (bits & (0x80 >> b)) pixels[b] = ink;
      }
    }
  }
}

void save_rectangle(int16_t col_left, int16_t col_right, int16_t y_top,
                    int16_t y_bottom) {
  copy_rectangle(true, col_left, col_right, y_top, y_bottom);
}

void restore_rectangle(int16_t col_left, int16_t col_right, int16_t y_top,
                       int16_t y_bottom) {
  copy_rectangle(false, col_left, col_right, y_top, y_bottom);
}

void replace_colour(int16_t col_left, int16_t col_right, int16_t y_top,
                    int16_t y_bottom, int16_t from_colour, int16_t to_colour) {
  const uint8_t from = static_cast<uint8_t>(from_colour & 0x0F);
  const uint8_t to = static_cast<uint8_t>(to_colour & 0x0F);
  if (from == to || col_left > col_right || y_top > y_bottom) return;
  const int first_col = std::max<int>(col_left, 0);
  const int last_col = std::min<int>(col_right, BYTES_PER_ROW - 1);
  const int first_row = std::max<int>(y_top, 0);
  const int last_row = std::min<int>(y_bottom, SCREEN_HEIGHT - 1);
  if (first_col > last_col || first_row > last_row) return;
  const int row_bytes = (last_col - first_col + 1) * CELL_PIXELS;
  uint8_t* p = page_pixels(draw_page) + first_row * SCREEN_WIDTH +
               first_col * CELL_PIXELS;
  for (int y = first_row; y <= last_row; ++y, p += SCREEN_WIDTH) {
    replace_in_row(p, row_bytes, from, to);
  }
}

}  // namespace arkenta
