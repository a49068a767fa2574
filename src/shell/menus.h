// The screen frame, the main loop and the pull-down menu engine.
#pragma once

#include <cstdint>

namespace arkenta {

constexpr int MENU_COUNT = 4;
extern const char* const menu_titles[MENU_COUNT];
extern const char* const* const menu_item_labels[MENU_COUNT];
extern const int16_t menu_item_counts[MENU_COUNT];
extern const int16_t menu_columns[MENU_COUNT];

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
int run_menu(const char* const* const labels[MENU_COUNT],
             const int16_t counts[MENU_COUNT],
             const int16_t columns[MENU_COUNT], int16_t* chosen_menu,
             int16_t* chosen_item);

}  // namespace arkenta
