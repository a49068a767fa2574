// The quiz's screen services: the message box, page flipping and pauses.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "display/display_model.h"
#include "display/screen_layout.h"

namespace arkenta {

constexpr int16_t FLIP_NET_AREA = 0;
constexpr int16_t FLIP_SOLID_AREA = 1;
constexpr int16_t FLIP_SHOW_ONLY = 2;

struct FlipArea {
  uint8_t colour;
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
};

extern const FlipArea FLIP_AREAS[2];

extern int16_t quiz_draw_page;
// Where the message box last shown stands: its byte columns and its top
// row (a reason's box stands lower or higher than a message's).
extern int16_t message_box_left;
extern int16_t message_box_right;
extern int16_t message_box_top;

// The box dark grey with a black frame one pixel wide on its top and left
// and two on its right and bottom (the second outline, one pixel lower and
// further right, is its shadow).
void frame_box(const BoxCells& box);
// Saves what the box covers, then frames it.
void draw_framed_box(const BoxCells& box);
// Puts back what the box covered.
void remove_framed_box(const BoxCells& box);
// The box of a message whose longest line has `length` characters: centred
// on byte column 32 over the net area (an odd length leans half a column
// left), two columns between its frame and the text, its top at `top` and
// `rows` rows high below it.
BoxCells message_box_of(int16_t length, int16_t top, int16_t rows);

// A message box across the net area, or (empty text) what it covered put
// back.
void show_message(const char* text);
void flip_pages(int16_t mode);

// The same drawing on both pages: each flip shows the page just drawn and
// clears `mode`'s area of the other one before it is drawn. The page drawn
// second is the hidden one afterwards.
template <typename Draw>
void draw_on_both_pages(int16_t mode, Draw&& draw) {
  for (int page = 0; page < 2; ++page) {
    flip_pages(mode);
    draw();
  }
}
// The same drawing on both pages in place, without showing either: first
// on the page not drawn on, then on `last`, which is left the page drawn on
// and read from.
template <typename Draw>
void draw_on_each_page(int16_t last, Draw&& draw) {
  for (int16_t page : {static_cast<int16_t>(1 - last), last}) {
    select_pages(page, page);
    draw();
  }
}
void pause_seconds(float seconds);
// The flat net of this type and colouring on both pages, each net area
// cleared first, drawn with the matrix as it stands.
void draw_flat_net_on_both_pages(int16_t type, int16_t colouring);

// The quiz screen as the program starts: page 0 drawn on, no message box.
void reset_quiz_screen();

}  // namespace arkenta
