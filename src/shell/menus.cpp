#include "shell/menus.h"

#include <cstring>

#include "display/display_model.h"
#include "display/keyboard.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "display/text_and_save_areas.h"
#include "quiz/quiz_controller.h"
#include "quiz/quiz_screen.h"
#include "shell/info_screens.h"
#include "shell/shell_screen.h"

namespace arkenta {

namespace {

const char* const CONTROL_LABELS[] = {"About Arkenta", "Instructions",
                                      "Demonstration", "Ordering Info", "Quit"};
// Each name left-aligned in 13 characters, then "- " and the face count in 2.
const char* const OBJECT_LABELS[] = {"Tetrahedron  -  4", "Hexahedron   -  6",
                                     "Octahedron   -  8", "Dodecahedron - 12",
                                     "Icosahedron  - 20"};
const char* const LEVEL_LABELS[] = {"Easy", "Medium", "Difficult", "Random"};
const char* const QUIZ_LABELS[] = {"Quiz Level 1", "Quiz Level 2",
                                   "Quiz Level 3", "Quiz Level 4",
                                   "Quiz Level 5"};

// The edition's label ends where "Demo" does, at column 78; its part of the
// bar holds up to EDITION_LABEL_CELLS characters.
constexpr int16_t EDITION_LABEL_END = 78;
constexpr int16_t EDITION_LABEL_CELLS = 16;

// The cube emblem at the left end of the bar: top, left side, front.
const ScreenPoint EMBLEM_FACES[3][4] = {
    {{4, 3}, {12, 3}, {16, 6}, {8, 6}},
    {{4, 3}, {8, 6}, {8, 13}, {4, 10}},
    {{8, 6}, {16, 6}, {16, 13}, {8, 13}},
};
const int16_t EMBLEM_COLOURS[3] = {0, 2, 4};

// The Control menu's commands by item; Quit (item 4) has none: it ends the
// loop.
using Command = void (*)();
const Command CONTROL_COMMANDS[5] = {show_about_box, show_instructions,
                                     run_quiz, show_ordering_info, nullptr};
constexpr int16_t QUIT_ITEM = 4;
// Every item of the other menus shows that menu's notice.
const Command MENU_NOTICES[MENU_COUNT] = {nullptr, show_object_menu_notice,
                                          show_level_menu_notice,
                                          show_quiz_menu_notice};

// Saves what the pull-down of a menu at column c with n items covers, then
// draws it with the label of `opening`, the item the bar opens on, in colour
// 0 (the bar recolours it into place) and every other label in white; the
// check mark of item `mark`, if any; and each item's letter underlined where
// `letters` says.
void open_pull_down(const char* const* labels, const int8_t* letters, int16_t c,
                    int16_t n, int16_t mark, int16_t opening) {
  const BoxCells saved = pull_down_save_area(c, n);
  save_rectangle(saved.left, saved.right, saved.top, saved.bottom);
  const ScreenRect box = pull_down_box(c, n);
  set_colour(8);
  fill_rectangle(box);
  set_colour(1);
  draw_rectangle(box.left, box.top, box.right, box.bottom);
  for (int16_t i = 0; i < n; ++i) {
    const int16_t colour = i == opening ? 0 : 15;
    const int16_t row = pull_down_label_row(i);
    draw_text(labels[i], c, row, colour);
    if (letters != nullptr) {
      // Under the glyph, on the cell's last row but one: inside the item's
      // own bar, so the highlight recolours it with the label.
      const int16_t x = static_cast<int16_t>(8 * (c + letters[i]));
      set_colour(colour);
      fill_rectangle(x, static_cast<int16_t>(row + 12),
                     static_cast<int16_t>(x + 6),
                     static_cast<int16_t>(row + 12));
    }
  }
  // In the label's colour and inside its bar, so the highlight recolours the
  // mark with the label.
  if (mark != NO_MARK) {
    draw_text(CHECK_MARK, static_cast<int16_t>(c - 1),
              pull_down_label_row(mark), mark == opening ? 0 : 15);
  }
}

void restore_pull_down(int16_t c, int16_t n) {
  const BoxCells saved = pull_down_save_area(c, n);
  restore_rectangle(saved.left, saved.right, saved.top, saved.bottom);
}

// Recolours the bar of item i in place: the labels are never drawn again.
void recolour_bar(int16_t c, int16_t i, int16_t box_from, int16_t box_to,
                  int16_t text_from, int16_t text_to) {
  const ScreenRect bar = menu_item_bar(c, i);
  // In byte columns: the bar starts and ends on cell edges.
  const int16_t left = static_cast<int16_t>(bar.left / 8);
  const int16_t right = static_cast<int16_t>(bar.right / 8);
  replace_colour(left, right, bar.top, bar.bottom, box_from, box_to);
  replace_colour(left, right, bar.top, bar.bottom, text_from, text_to);
}

}  // namespace

const char* const menu_titles[MENU_COUNT] = {"Control", "Object", "Level",
                                             "Quiz"};
const int16_t menu_columns[MENU_COUNT] = {7, 20, 32, 44};
const MenuTable DEMONSTRATION_MENUS = {
    {CONTROL_LABELS, OBJECT_LABELS, LEVEL_LABELS, QUIZ_LABELS},
    {5, 5, 4, 5},
    {nullptr, nullptr, nullptr, nullptr},
    menu_titles};
const MenuTable* menus_in_use = &DEMONSTRATION_MENUS;

unsigned char menu_item_letter(const MenuTable& menus, int16_t menu,
                               int16_t item) {
  const int8_t* letters = menus.letters[menu];
  unsigned char letter = static_cast<unsigned char>(
      menus.labels[menu][item][letters != nullptr ? letters[item] : 0]);
  if (letter >= 'a' && letter <= 'z') letter -= 'a' - 'A';
  return letter;
}

int16_t current_menu = 0;
int16_t current_item = 0;
int16_t menu_marks[MENU_COUNT] = {NO_MARK, NO_MARK, NO_MARK, NO_MARK};
const char* edition_label = "Demo";

void reset_menus() {
  current_menu = 0;
  for (int16_t& mark : menu_marks) mark = NO_MARK;
  edition_label = "Demo";
  menus_in_use = &DEMONSTRATION_MENUS;
}

void draw_menu_bar() {
  set_colour(8);
  fill_rectangle(MENU_BAR);
  for (int m = 0; m < MENU_COUNT; ++m) {
    draw_text(menus_in_use->titles[m], menu_columns[m], MENU_TITLE_ROW, 15);
  }
  draw_edition_label();
  set_colour(1);
  fill_rectangle(MENU_BAR_LINE);
  set_colour(8);
  fill_rectangle(CANDIDATE_PANEL);
  set_colour(1);
  move_to(DIVIDER_COLUMN, WORK_AREA.top);
  line_to(DIVIDER_COLUMN, WORK_AREA.bottom);
  for (int f = 0; f < 3; ++f) {
    set_colour(EMBLEM_COLOURS[f]);
    fill_polygon(4, EMBLEM_FACES[f]);
  }
  set_colour(1);
  for (int f = 0; f < 3; ++f) draw_polygon(4, EMBLEM_FACES[f]);
}

void draw_edition_label() {
  if (edition_label == nullptr) return;
  const int16_t column = static_cast<int16_t>(
      EDITION_LABEL_END - static_cast<int16_t>(std::strlen(edition_label)));
  draw_text(edition_label, column, MENU_TITLE_ROW, 15);
}

void set_edition_label(const char* label) {
  edition_label = label;
  const int16_t source = source_page, draw = draw_page;
  constexpr int16_t left = 8 * (EDITION_LABEL_END - EDITION_LABEL_CELLS);
  draw_on_each_page(0, [] {
    set_colour(8);
    fill_rectangle(left, MENU_BAR.top, 8 * EDITION_LABEL_END - 1,
                   MENU_BAR.bottom);
    draw_edition_label();
  });
  select_pages(source, draw);
}

void draw_menu_bar_on_both_pages() {
  // The quiz alternates pages, so both carry the frame; page 0 is drawn on
  // and read from afterwards.
  draw_on_each_page(0, draw_menu_bar);
}

void run_main_loop() {
  for (;;) {
    // Keys pressed during the last command must not choose in the menu.
    flush_keyboard();
    int16_t menu = 0;
    int16_t item = 0;
    if (!run_menu(DEMONSTRATION_MENUS, &menu, &item)) {
      continue;
    }
    if (menu == 0) {
      if (item == QUIT_ITEM) return;
      CONTROL_COMMANDS[item]();
    } else {
      MENU_NOTICES[menu]();
    }
  }
}

namespace {

// What a key does in the open menu of n items: an arrow, Home, End, PgUp
// or PgDn moves the item or the menu; a character key that is the letter of
// one of the items chooses that item, and from then on counts as Enter.
void apply_menu_key(int extended, uint16_t* code, const MenuTable& menus) {
  const int16_t n = menus.counts[current_menu];
  if (extended) {
    switch (*code) {
      case SCAN_HOME:
      case SCAN_PGUP:
        current_item = 0;
        break;
      case SCAN_UP:
        current_item = static_cast<int16_t>((n + current_item - 1) % n);
        break;
      case SCAN_LEFT:
        current_menu = static_cast<int16_t>((current_menu + 3) % 4);
        break;
      case SCAN_RIGHT:
        current_menu = static_cast<int16_t>((current_menu + 1) % 4);
        break;
      case SCAN_END:
      case SCAN_PGDN:
        current_item = static_cast<int16_t>(n - 1);
        break;
      case SCAN_DOWN:
        current_item = static_cast<int16_t>((current_item + 1) % n);
        break;
      default:
        break;
    }
    return;
  }
  uint16_t letter = *code;
  if (letter >= 'a' && letter <= 'z') letter -= 'a' - 'A';
  for (int16_t i = 0; i < n; ++i) {
    if (menu_item_letter(menus, current_menu, i) == letter) {
      // The first match wins.
      current_item = i;
      *code = CHAR_ENTER;
      return;
    }
  }
}

}  // namespace

int run_menu(const MenuTable& menus, int16_t* chosen_menu,
             int16_t* chosen_item) {
  const int16_t* const columns = menu_columns;
  const int16_t* const counts = menus.counts;
  int16_t menu_on_screen = -1;
  bool chosen = true;
  uint16_t code = 0;
  // Taps read as keys of the open menu from here on.
  menus_in_use = &menus;
  shell_screen = SHELL_MENU;

  for (;;) {
    // Open: only when the menu changed (or at entry).
    if (menu_on_screen != current_menu) {
      menu_on_screen = current_menu;
      // The highlight opens on the item checked, if any.
      current_item = menu_marks[current_menu] >= 0 &&
                             menu_marks[current_menu] < counts[current_menu]
                         ? menu_marks[current_menu]
                         : 0;
      open_pull_down(menus.labels[current_menu], menus.letters[current_menu],
                     columns[current_menu], counts[current_menu],
                     menu_marks[current_menu], current_item);
    }

    // Highlight: the dark grey box becomes a light grey bar, white letters
    // become colour 0.
    const int16_t old_item = current_item;
    recolour_bar(columns[current_menu], old_item, 8, 7, 15, 0);

    // Read keys until one changes something.
    for (;;) {
      const int extended = read_key(&code);
      apply_menu_key(extended, &code, menus);
      if (current_item != old_item || current_menu != menu_on_screen ||
          code == CHAR_ENTER || code == CHAR_ESCAPE) {
        break;
      }
    }

    if (code == CHAR_ESCAPE) {
      chosen = false;
      code = CHAR_ENTER;
    }
    // A key changes either the item or the menu, never both.
    if (current_item != old_item) {
      recolour_bar(columns[current_menu], old_item, 7, 8, 0, 15);
    }
    if (current_menu != menu_on_screen) {
      restore_pull_down(columns[menu_on_screen], counts[menu_on_screen]);
    }
    if (code == CHAR_ENTER) break;
  }

  shell_screen = SHELL_BUSY;
  restore_pull_down(columns[current_menu], counts[current_menu]);
  if (chosen) {
    *chosen_menu = current_menu;
    *chosen_item = current_item;
  }
  return chosen ? 1 : 0;
}

}  // namespace arkenta
