// The complete edition ("/complete"): Practice and Scores on the Control
// menu, the Object and Level menus choosing what practice asks, the Quiz
// menu's scored quizzes, and the record of results.
#pragma once

#include <cstdint>

#include "shell/menus.h"

namespace arkenta {

// The complete edition's menus: Control with Practice, Scores and Player...,
// the demonstration's Object, Level and Quiz, and every item of a menu with
// a letter of its own (the Quiz levels' digits, the "l" of Player...).
extern const MenuTable COMPLETE_MENUS;

constexpr const char* COMPLETE_OPTION = "/complete";
// The spellings of the option that start the complete edition: the option
// in lower, upper or title case, and its first letter in either case.
inline constexpr const char* COMPLETE_OPTION_SPELLINGS[] = {
    "/complete", "/COMPLETE", "/Complete", "/c", "/C"};

// Menus and choices as at start-up: no solid chosen, Easy, no edition label
// on the bar. Call before the bar is drawn.
void start_complete_edition();
// The complete edition's main loop; returns when Quit is chosen.
void run_complete_main_loop();

// The local date and time now, "YYYY-MM-DD HH:MM".
void format_now(char when[17]);

}  // namespace arkenta
