// The screen frame, the main loop and the pull-down menu engine.
#pragma once

#include <cstdint>

namespace arkenta {

constexpr int MENU_COUNT = 4;
extern const char* const menu_titles[MENU_COUNT];
extern const int16_t menu_columns[MENU_COUNT];

// One edition's menus: what each pull-down holds. The menu engine draws the
// pull-downs from it, and the tap map reads the one the engine has open.
struct MenuTable {
  const char* const* labels[MENU_COUNT];
  int16_t counts[MENU_COUNT];
  // For each item, where in its label the letter that chooses it stands; it
  // is underlined. nullptr: a label's first character chooses it, the first
  // match winning, and nothing is underlined (the demonstration's menus).
  const int8_t* letters[MENU_COUNT];
  // The menus' titles on the bar, at menu_columns.
  const char* const* titles;
};
extern const MenuTable DEMONSTRATION_MENUS;
// The table of the menu engine running now (or last, or the edition's as it
// starts): the bar's titles and the tap map's.
extern const MenuTable* menus_in_use;
// The character that chooses item `item` of menu `menu`, in capitals.
unsigned char menu_item_letter(const MenuTable& menus, int16_t menu,
                               int16_t item);

extern int16_t current_menu;
extern int16_t current_item;

// An item of a menu may carry a check mark, drawn left of its label each
// time the pull-down opens (NO_MARK: none). Only the complete edition marks.
constexpr int16_t NO_MARK = -1;
constexpr char CHECK_MARK[] = "\xFB";  // code 251 of the PC character set
extern int16_t menu_marks[MENU_COUNT];

// The edition's label at the right end of the bar, or nullptr for none.
extern const char* edition_label;

// The menus as the program starts: Control first, no marks, "Demo" on the
// bar.
void reset_menus();

void draw_menu_bar();
// The label alone, on the page drawn on.
void draw_edition_label();
// Changes the label and draws it on both pages (up to 16 characters).
void set_edition_label(const char* label);
void draw_menu_bar_on_both_pages();
void run_main_loop();
int run_menu(const MenuTable& menus, int16_t* chosen_menu,
             int16_t* chosen_item);

}  // namespace arkenta
