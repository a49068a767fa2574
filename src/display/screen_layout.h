// Where everything sits on the screen. Rectangles are inclusive pixel
// bounds. Under the menu bar the screen is split at one black divider
// column: the net's area on the left, the candidate panel on the right with
// three slots, one above the other.
#pragma once

#include <cstdint>

#include "platform/screen_size.h"

namespace arkenta {

struct ScreenRect {
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
};

constexpr int16_t LAST_COLUMN = SCREEN_WIDTH - 1;
constexpr int16_t LAST_ROW = SCREEN_HEIGHT - 1;

// The menu bar, then a black line two rows high beneath it.
constexpr ScreenRect MENU_BAR = {0, 0, LAST_COLUMN, 15};
constexpr ScreenRect MENU_BAR_LINE = {0, 16, LAST_COLUMN, 17};

// A pull-down menu hangs from the bar below its title: the title and the
// item labels start at the menu's byte column c; item i's light grey bar is
// 15 rows high and shares its last row with the next item's.
constexpr ScreenRect pull_down_box(int16_t column, int16_t items) {
  return {static_cast<int16_t>(8 * column - 13), MENU_BAR_LINE.top,
          static_cast<int16_t>(8 * column + 148),
          static_cast<int16_t>(14 * items + 22)};
}
constexpr ScreenRect menu_item_bar(int16_t column, int16_t item) {
  return {static_cast<int16_t>(8 * (column - 1)),
          static_cast<int16_t>(14 * item + 19),
          static_cast<int16_t>(8 * (column + 18) - 1),
          static_cast<int16_t>(14 * item + 33)};
}
// Where a tap on the bar opens a menu whose title of `length` characters
// stands at `column`: from the cell before the title to the cell before the
// next title (`next_column`), so that the bar has no gaps between titles.
constexpr ScreenRect menu_title_area(int16_t column, int16_t next_column) {
  return {static_cast<int16_t>(8 * (column - 1)), MENU_BAR.top,
          static_cast<int16_t>(8 * (next_column - 1) - 1), MENU_BAR.bottom};
}

// Everything below the bar's line.
constexpr ScreenRect WORK_AREA = {0, 18, LAST_COLUMN, LAST_ROW};
constexpr int16_t DIVIDER_COLUMN = 499;
// The flat net and its fold-up are drawn here (the net's view).
constexpr ScreenRect NET_VIEW = {0, WORK_AREA.top, DIVIDER_COLUMN - 1,
                                 LAST_ROW};
// The dark grey panel that holds the three candidate solids.
constexpr ScreenRect CANDIDATE_PANEL = {DIVIDER_COLUMN + 1, WORK_AREA.top,
                                        LAST_COLUMN, LAST_ROW};

constexpr int CANDIDATE_SLOTS = 3;

// The view a candidate solid is drawn in: slot 0 is the top one.
constexpr ScreenRect slot_view(int slot) {
  return {CANDIDATE_PANEL.left, static_cast<int16_t>(105 * slot + 40),
          CANDIDATE_PANEL.right, static_cast<int16_t>(105 * slot + 120)};
}

// The light grey highlight bar behind a slot. Its top edge steps by 110
// rows per slot and its bottom edge by 105, so the bars are not all of one
// height.
constexpr ScreenRect highlight_bar(int slot) {
  return {CANDIDATE_PANEL.left, static_cast<int16_t>(110 * slot + 20),
          CANDIDATE_PANEL.right, static_cast<int16_t>(105 * slot + 134)};
}

// Where a tap chooses the candidate in a slot: the panel split where the
// highlight bars begin, so that every row of it belongs to one slot.
constexpr ScreenRect candidate_area(int slot) {
  return {CANDIDATE_PANEL.left,
          slot == 0 ? CANDIDATE_PANEL.top : highlight_bar(slot).top,
          CANDIDATE_PANEL.right,
          slot == CANDIDATE_SLOTS - 1
              ? CANDIDATE_PANEL.bottom
              : static_cast<int16_t>(highlight_bar(slot + 1).top - 1)};
}

constexpr bool contains(const ScreenRect& r, int x, int y) {
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// The quiz's message box spans these rows; its text starts at TEXT_ROW.
constexpr int16_t MESSAGE_BOX_TOP = 160;
constexpr int16_t MESSAGE_BOX_BOTTOM = 180;
constexpr int16_t MESSAGE_TEXT_ROW = 163;

// A box of several lines grows by LINE_ROWS a line. Boxes that must leave
// the net in view stand at least CLEAR_MARGIN pixels from its painted
// pixels, wholly inside the net's area and below its top CLEAR_MARGIN rows.
constexpr int16_t LINE_ROWS = 14;
constexpr int16_t CLEAR_MARGIN = 3;
// A line of such a box holds at most this many characters: the box, four
// columns wider, then ends left of the divider with its saved cells.
constexpr int16_t CLEAR_BOX_LONGEST_LINE = (DIVIDER_COLUMN + 1) / 8 - 5;

// The caption under the solid in a slot ("your choice"): white on the
// panel, centred in it, in the rows between the slot's view and the next.
constexpr int16_t SLOT_LABEL_FIRST_COLUMN = (CANDIDATE_PANEL.left + 7) / 8;
constexpr int16_t SLOT_LABEL_COLUMNS =
    (CANDIDATE_PANEL.right + 1) / 8 - SLOT_LABEL_FIRST_COLUMN;
constexpr int16_t slot_label_row(int slot) {
  return static_cast<int16_t>(slot_view(slot).bottom + 3);
}

}  // namespace arkenta
