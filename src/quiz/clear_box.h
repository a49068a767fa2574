// A framed box of words that leaves the net in view: its place is chosen
// from the pixels the page drawn on holds in the net's area, so that no
// pixel of the box, or of the screen it saves, lies on the net, and its
// lines are wrapped as narrow as a free place needs.
#pragma once

#include <cstdint>

#include "display/screen_layout.h"

namespace arkenta {

struct ClearBox {
  static constexpr int MAX_LINES = 24;
  // PC text, one a row of the box.
  char lines[MAX_LINES][CLEAR_BOX_LONGEST_LINE + 1] = {};
  int16_t line_count = 0;
  // Byte columns and rows as the message box's: the frame runs from pixel
  // 8 * left to 8 * right - 1 and from row top to row bottom; the saved
  // rectangle takes the whole cells from left to right.
  int16_t left = 0, right = 0, top = 0, bottom = 0;
  // False when no place clear of the net was found, at any width: the box
  // then stands where the message box always stood.
  bool clear = false;
};

// The rows from the top of a box of line_count lines to its bottom.
int16_t clear_box_rows(int line_count);

// The lines of the text (PC text; a '\n' starts a new line), wrapped at
// spaces no narrower than they must be, and the place for them on the page
// drawn on: the widest wrapping that fits somewhere in the net's area with
// CLEAR_MARGIN background pixels round it, and of its places the one
// nearest the middle of the message box's usual place. With `framed`
// false the place is for the lines alone, without a frame (one column
// either side).
ClearBox place_clear_box(const char* text, bool framed = true);

// Saves what is under the box on the page drawn on, then draws it: a
// double black border, dark grey inside, the lines in white.
void show_clear_box(const ClearBox& box);
// Puts back what the box covered.
void remove_clear_box(const ClearBox& box);

// A message of practice and the quizzes over a question (PC text), placed
// clear of the net; the empty text takes the last one away again.
void show_clear_message(const char* text);

}  // namespace arkenta
