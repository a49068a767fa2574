#include "quiz/clear_box.h"

#include <algorithm>
#include <cstring>

#include "display/display_model.h"
#include "display/rasteriser.h"
#include "display/text_and_save_areas.h"
#include "quiz/quiz_screen.h"

namespace arkenta {

namespace {

constexpr int16_t BOX_ROWS = MESSAGE_BOX_BOTTOM - MESSAGE_BOX_TOP;
constexpr int16_t TEXT_OFFSET = MESSAGE_TEXT_ROW - MESSAGE_BOX_TOP;
// The usual message box's middle, which a box stands as near as it can.
constexpr int USUAL_X = 8 * 32;
constexpr int USUAL_Y = (MESSAGE_BOX_TOP + MESSAGE_BOX_BOTTOM) / 2;
constexpr int AREA_WIDTH = NET_VIEW.right - NET_VIEW.left + 1;
constexpr int AREA_HEIGHT = NET_VIEW.bottom - NET_VIEW.top + 1;

// Breaks the text into the box's lines, none longer than width where a
// space allows (a longer word keeps its line, cut at the box's longest).
// Returns the longest line's length, or -1 when the lines are too many.
int wrap(const char* text, int width, ClearBox* box) {
  box->line_count = 0;
  int longest = 0;
  const char* p = text;
  for (;;) {
    const char* end = p;
    while (*end != '\0' && *end != '\n') ++end;
    do {
      const char* cut = end;
      if (end - p > width) {
        cut = nullptr;
        for (const char* q = p + width; q > p && cut == nullptr; --q)
          if (*q == ' ') cut = q;
        for (const char* q = p + width; q < end && cut == nullptr; ++q)
          if (*q == ' ') cut = q;
        if (cut == nullptr) cut = end;
      }
      const char* piece_end = cut;
      while (piece_end > p && piece_end[-1] == ' ') --piece_end;
      if (box->line_count == ClearBox::MAX_LINES) return -1;
      const int n = std::min(static_cast<int>(piece_end - p),
                             static_cast<int>(CLEAR_BOX_LONGEST_LINE));
      char* line = box->lines[box->line_count++];
      std::memcpy(line, p, n);
      line[n] = '\0';
      longest = std::max(longest, n);
      p = cut;
      while (p < end && *p == ' ') ++p;
    } while (p < end);
    if (*end == '\0') return longest;
    p = end + 1;
  }
}

// Counts of the net area's pixels other than the background above and to
// the left of each point, for the count in any rectangle at once.
int painted_sums[AREA_HEIGHT + 1][AREA_WIDTH + 1];

void count_painted() {
  const uint8_t background = FLIP_AREAS[FLIP_NET_AREA].colour;
  const uint8_t* page = page_pixels(draw_page);
  for (int y = 0; y < AREA_HEIGHT; ++y) {
    int row = 0;
    const uint8_t* p = page + (y + NET_VIEW.top) * SCREEN_WIDTH + NET_VIEW.left;
    for (int x = 0; x < AREA_WIDTH; ++x) {
      row += p[x] != background;
      painted_sums[y + 1][x + 1] = painted_sums[y][x + 1] + row;
    }
  }
}

// Pixels painted from (x0, y0) to (x1, y1) inclusive, screen coordinates
// clipped to the net's area.
int painted_in(int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, static_cast<int>(NET_VIEW.left)) - NET_VIEW.left;
  y0 = std::max(y0, static_cast<int>(NET_VIEW.top)) - NET_VIEW.top;
  x1 = std::min(x1, static_cast<int>(NET_VIEW.right)) - NET_VIEW.left + 1;
  y1 = std::min(y1, static_cast<int>(NET_VIEW.bottom)) - NET_VIEW.top + 1;
  if (x1 <= x0 || y1 <= y0) return 0;
  return painted_sums[y1][x1] - painted_sums[y0][x1] - painted_sums[y1][x0] +
         painted_sums[y0][x0];
}

}  // namespace

int16_t clear_box_rows(int line_count) {
  return static_cast<int16_t>(BOX_ROWS + TEXT_LINE_ROWS * (line_count - 1));
}

ClearBox place_clear_box(const char* text, bool framed) {
  count_painted();
  const int extra_columns = framed ? 4 : 2;
  ClearBox box;
  const int widest = wrap(text, CLEAR_BOX_LONGEST_LINE, &box);
  int tried_lines = -1, tried_longest = -1;
  for (int width = widest; width >= 1; --width) {
    const int longest = wrap(text, width, &box);
    if (longest < 0) break;  // too many lines: none narrower
    // The same size of box as the width before: no place for it either.
    if (box.line_count == tried_lines && longest == tried_longest) continue;
    tried_lines = box.line_count;
    tried_longest = longest;
    const int columns = longest + extra_columns;
    const int rows = framed ? clear_box_rows(box.line_count)
                            : TEXT_LINE_ROWS * box.line_count + 1;
    long best_distance = -1;
    // The saved cells end left of the divider.
    for (int left = 0; 8 * (left + columns) + 7 < DIVIDER_COLUMN; ++left)
      for (int top = NET_VIEW.top + CLEAR_MARGIN;
           top + rows + CLEAR_MARGIN <= NET_VIEW.bottom; ++top) {
        const int right = left + columns;
        if (painted_in(8 * left - CLEAR_MARGIN, top - CLEAR_MARGIN,
                       8 * right + 7, top + rows + CLEAR_MARGIN) != 0)
          continue;
        const long dx = 4 * (left + right) - USUAL_X;
        const long dy = top + rows / 2 - USUAL_Y;
        const long distance = dx * dx + dy * dy;
        if (best_distance >= 0 && distance >= best_distance) continue;
        best_distance = distance;
        box.left = static_cast<int16_t>(left);
        box.right = static_cast<int16_t>(right);
        box.top = static_cast<int16_t>(top);
        box.bottom = static_cast<int16_t>(top + rows);
      }
    if (best_distance >= 0) {
      box.clear = true;
      return box;
    }
    if (longest > width) break;  // a word longer: none narrower
  }
  // Nowhere clear: centred over the net, as the message box.
  const int length = std::max(wrap(text, CLEAR_BOX_LONGEST_LINE, &box), 0);
  box.left = static_cast<int16_t>(30 - (length + 1) / 2);
  box.right = static_cast<int16_t>(box.left + length + extra_columns);
  box.top = MESSAGE_BOX_TOP;
  box.bottom = static_cast<int16_t>(
      box.top + (framed ? clear_box_rows(box.line_count)
                        : TEXT_LINE_ROWS * box.line_count + 1));
  box.clear = false;
  return box;
}

void show_clear_box(const ClearBox& b) {
  message_box_left = b.left;
  message_box_right = b.right;
  message_box_top = b.top;
  draw_framed_box({b.left, b.right, b.top, b.bottom});
  for (int i = 0; i < b.line_count; ++i)
    draw_text(b.lines[i], static_cast<int16_t>(b.left + 2),
              static_cast<int16_t>(b.top + TEXT_OFFSET + TEXT_LINE_ROWS * i),
              15);
}

void remove_clear_box(const ClearBox& b) {
  remove_framed_box({b.left, b.right, b.top, b.bottom});
}

void show_clear_message(const char* text) {
  static ClearBox shown;
  if (text[0] == '\0') {
    remove_clear_box(shown);
    return;
  }
  shown = place_clear_box(text);
  show_clear_box(shown);
}

}  // namespace arkenta
