// The screens that show text and wait for a key.
#pragma once

#include <cstdint>

#include "shell/shell_screen.h"

namespace arkenta {

void show_about_box();
void show_instructions();
void show_ordering_info();
void show_object_menu_notice();
void show_level_menu_notice();
void show_quiz_menu_notice();

// The framed box the screens above share, from INFO_BOX_TOP to its bottom
// edge (LONG_BOX_BOTTOM for About and Ordering Info, NOTICE_BOX_BOTTOM for
// the notices, display/screen_layout.h), with its lines of text; it waits
// for any key and puts back what it covered.
struct TextLine {
  const char* text;
  int16_t column;
  int16_t row;
  int16_t colour;
};
// Returns the key that closed it: its character code, or -1 for a key
// without a character. A tap closes it with Enter, or on one of `places`
// (the words of a line that name a key) with that place's keys.
int show_framed_box(int16_t bottom, const TextLine* lines, int count,
                    const TapPlace* places = nullptr, int place_count = 0);

// The Instructions' page: the net area dark grey, up to 21 lines from
// PAGE_FIRST_ROW, a line apart, a key prompt (the demonstration's, or the
// one given), and the net area cleared to the background after the key.
void show_text_page(const char* const* lines, int count,
                    const char* prompt = nullptr);

}  // namespace arkenta
