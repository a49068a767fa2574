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

// The framed box the screens above share, from row 130 to its bottom edge
// (247 for About and Ordering Info, NOTICE_BOX_BOTTOM for the notices),
// with its lines of text; it waits for any key and puts back what it
// covered.
struct TextLine {
  const char* text;
  int16_t column;
  int16_t row;
  int16_t colour;
};
constexpr int16_t NOTICE_BOX_BOTTOM = 245;
constexpr int16_t NOTICE_PROMPT_COLUMN = 16;
constexpr int16_t NOTICE_PROMPT_ROW = 228;
// Returns the key that closed it: its character code, or -1 for a key
// without a character. A tap closes it with Enter, or on one of `places`
// (the words of a line that name a key) with that place's keys.
int show_framed_box(int16_t bottom, const TextLine* lines, int count,
                    const TapPlace* places = nullptr, int place_count = 0);

// The Instructions' page: the work area dark grey, up to 21 lines at column
// 1 from row 24, 14 rows apart, a key prompt (the demonstration's, or the
// one given), and the work area cleared to the background after the key.
void show_text_page(const char* const* lines, int count,
                    const char* prompt = nullptr);

}  // namespace arkenta
