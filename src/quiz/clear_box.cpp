#include "quiz/clear_box.h"

#include <algorithm>
#include <cstdlib>

#include "display/display_model.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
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

// The lines of the paragraphs with none longer than width, broken at the
// last space that allows it (a word longer than width keeps its line).
std::vector<std::string> wrapped(const std::vector<std::string>& paragraphs,
                                 size_t width) {
  std::vector<std::string> lines;
  for (const std::string& paragraph : paragraphs) {
    size_t start = 0;
    for (;;) {
      const size_t end = paragraph.find('\n', start);
      std::string rest = paragraph.substr(
          start, end == std::string::npos ? std::string::npos : end - start);
      while (rest.size() > width) {
        size_t cut = rest.rfind(' ', width);
        if (cut == std::string::npos || cut == 0) cut = rest.find(' ', width);
        if (cut == std::string::npos) break;
        size_t piece_end = cut;
        while (piece_end > 0 && rest[piece_end - 1] == ' ') --piece_end;
        size_t next = cut;
        while (next < rest.size() && rest[next] == ' ') ++next;
        lines.push_back(rest.substr(0, piece_end));
        rest = rest.substr(next);
      }
      lines.push_back(rest);
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  return lines;
}

size_t longest(const std::vector<std::string>& lines) {
  size_t n = 0;
  for (const std::string& line : lines) n = std::max(n, line.size());
  return n;
}

// Counts of the net area's pixels other than the background above and to
// the left of each point, for the count in any rectangle at once.
struct PaintedCounts {
  std::vector<int> sums;  // (AREA_WIDTH + 1) by (AREA_HEIGHT + 1)
  int at(int x, int y) const { return sums[y * (AREA_WIDTH + 1) + x]; }
  // Pixels painted from (x0, y0) to (x1, y1) inclusive, screen coordinates
  // clipped to the net's area.
  int in(int x0, int y0, int x1, int y1) const {
    x0 = std::max(x0, static_cast<int>(NET_VIEW.left)) - NET_VIEW.left;
    y0 = std::max(y0, static_cast<int>(NET_VIEW.top)) - NET_VIEW.top;
    x1 = std::min(x1, static_cast<int>(NET_VIEW.right)) - NET_VIEW.left + 1;
    y1 = std::min(y1, static_cast<int>(NET_VIEW.bottom)) - NET_VIEW.top + 1;
    if (x1 <= x0 || y1 <= y0) return 0;
    return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
  }
};

PaintedCounts painted_counts() {
  const uint8_t background = FLIP_AREAS[FLIP_NET_AREA].colour;
  const uint8_t* page = page_pixels(draw_page);
  PaintedCounts c;
  c.sums.assign(static_cast<size_t>(AREA_WIDTH + 1) * (AREA_HEIGHT + 1), 0);
  for (int y = 0; y < AREA_HEIGHT; ++y) {
    int row = 0;
    const uint8_t* p = page + (y + NET_VIEW.top) * SCREEN_WIDTH + NET_VIEW.left;
    for (int x = 0; x < AREA_WIDTH; ++x) {
      row += p[x] != background;
      c.sums[(y + 1) * (AREA_WIDTH + 1) + x + 1] = c.at(x + 1, y) + row;
    }
  }
  return c;
}

}  // namespace

int16_t clear_box_rows(int line_count) {
  return static_cast<int16_t>(BOX_ROWS + LINE_ROWS * (line_count - 1));
}

ClearBox place_clear_box(const std::vector<std::string>& paragraphs,
                         bool framed) {
  const PaintedCounts painted = painted_counts();
  const int extra_columns = framed ? 4 : 2;
  const size_t widest =
      std::min(longest(wrapped(paragraphs, std::string::npos)),
               static_cast<size_t>(CLEAR_BOX_LONGEST_LINE));
  std::vector<std::string> tried;
  for (size_t width = widest; width >= 1; --width) {
    std::vector<std::string> lines = wrapped(paragraphs, width);
    if (lines == tried) continue;
    tried = lines;
    const int columns = static_cast<int>(longest(lines)) + extra_columns;
    const int rows = framed ? clear_box_rows(static_cast<int>(lines.size()))
                            : LINE_ROWS * static_cast<int>(lines.size()) + 1;
    long best_distance = -1;
    ClearBox best;
    // The saved cells end left of the divider.
    for (int left = 0; 8 * (left + columns) + 7 < DIVIDER_COLUMN; ++left)
      for (int top = NET_VIEW.top + CLEAR_MARGIN;
           top + rows + CLEAR_MARGIN <= NET_VIEW.bottom; ++top) {
        const int right = left + columns;
        if (painted.in(8 * left - CLEAR_MARGIN, top - CLEAR_MARGIN,
                       8 * right + 7, top + rows + CLEAR_MARGIN) != 0)
          continue;
        const long dx = 4 * (left + right) - USUAL_X;
        const long dy = top + rows / 2 - USUAL_Y;
        const long distance = dx * dx + dy * dy;
        if (best_distance >= 0 && distance >= best_distance) continue;
        best_distance = distance;
        best = {lines,
                static_cast<int16_t>(left),
                static_cast<int16_t>(right),
                static_cast<int16_t>(top),
                static_cast<int16_t>(top + rows),
                true};
      }
    if (best_distance >= 0) return best;
    if (longest(lines) > width) break;  // a word longer: none narrower
  }
  // Nowhere clear: centred over the net, as the message box.
  ClearBox box;
  box.lines = wrapped(paragraphs, widest);
  const int16_t length = static_cast<int16_t>(longest(box.lines));
  const int16_t half = static_cast<int16_t>((length + 1) / 2);
  box.left = static_cast<int16_t>(30 - half);
  box.right = static_cast<int16_t>(box.left + length + extra_columns);
  box.top = MESSAGE_BOX_TOP;
  box.bottom = static_cast<int16_t>(
      box.top + (framed ? clear_box_rows(static_cast<int>(box.lines.size()))
                        : LINE_ROWS * static_cast<int>(box.lines.size()) + 1));
  box.clear = false;
  return box;
}

void show_clear_box(const ClearBox& b) {
  message_box_left = b.left;
  message_box_right = b.right;
  message_box_top = b.top;
  save_rectangle(b.left, b.right, b.top, b.bottom);
  // Two outlines, the second one pixel lower and further right, give the box
  // a double border on its right and bottom sides.
  set_colour(1);
  draw_rectangle(static_cast<int16_t>(8 * b.left), b.top,
                 static_cast<int16_t>(8 * b.right - 2), b.bottom - 1);
  draw_rectangle(static_cast<int16_t>(8 * b.left + 1), b.top + 1,
                 static_cast<int16_t>(8 * b.right - 1), b.bottom);
  set_colour(8);
  fill_rectangle(static_cast<int16_t>(8 * b.left + 1), b.top + 1,
                 static_cast<int16_t>(8 * b.right - 3), b.bottom - 2);
  for (size_t i = 0; i < b.lines.size(); ++i)
    draw_text(b.lines[i].c_str(), static_cast<int16_t>(b.left + 2),
              static_cast<int16_t>(b.top + TEXT_OFFSET + LINE_ROWS * i), 15);
}

void remove_clear_box(const ClearBox& b) {
  restore_rectangle(b.left, b.right, b.top, b.bottom);
}

void show_clear_message(const char* text) {
  static ClearBox shown;
  if (text[0] == '\0') {
    remove_clear_box(shown);
    return;
  }
  shown = place_clear_box({text});
  show_clear_box(shown);
}

}  // namespace arkenta
