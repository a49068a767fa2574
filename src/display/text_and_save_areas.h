// Whole-cell operations: text in the 8 x 14 character set, saving a screen
// rectangle into the page's save area and back, and recolouring.
#pragma once

#include <cstdint>

namespace arkenta {

void draw_text(const char* text, int16_t column, int16_t row, int16_t colour);
// For those who look on (tests): called by draw_text with each text before
// it is drawn, while the page still shows what lies under it; nullptr for
// none.
using DrawnTextWatcher = void (*)(const char* text, int16_t column, int16_t row,
                                  int16_t colour);
void watch_drawn_texts(DrawnTextWatcher watcher);
void save_rectangle(int16_t col_left, int16_t col_right, int16_t y_top,
                    int16_t y_bottom);
void restore_rectangle(int16_t col_left, int16_t col_right, int16_t y_top,
                       int16_t y_bottom);
void replace_colour(int16_t col_left, int16_t col_right, int16_t y_top,
                    int16_t y_bottom, int16_t from_colour, int16_t to_colour);

}  // namespace arkenta
