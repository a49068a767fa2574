// The complete edition ("/complete"): Practice and Scores on the Control
// menu, the Object and Level menus choosing what practice asks, the Quiz
// menu's scored quizzes, and the record of results.
#pragma once

#include <cstdint>
#include <string>

#include "shell/menus.h"

namespace arkenta {

// The complete edition's menus, in the language in use: Control with
// Practice, Scores and Player..., Object, Level and Quiz as in the
// demonstration, and every item of a menu with a letter of its own (the
// Quiz levels' digits, the "l" of Player...), marked by "&" in the
// catalogue.
const MenuTable& complete_menus();

// A menu item's label from the catalogue: "&" dropped, the PC character set,
// and where the letter after the "&" stands ("&&" is one "&"; no "&": the
// first character).
struct MenuLabel {
  std::string label;
  int8_t letter = -1;
};
MenuLabel menu_label(const char* marked);

// The Object menu's item of a solid, marked for menu_label: its shown name
// (UTF-8) left-aligned in 13 characters (a longer one followed by one
// blank), "- " and its face count in two,
// with the "&" before the first letter of the name not yet `taken` (in
// capitals; the letter chosen is added), so that the letters of the menu
// stay apart whatever the solids are called.
std::string object_menu_label(const std::string& name, int faces,
                              std::string* taken);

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
