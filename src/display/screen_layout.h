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

// A rectangle of byte columns (8 pixels each) left to right and pixel rows
// top to bottom, as the save area takes them.
struct BoxCells {
  int16_t left, right, top, bottom;
};

constexpr int16_t LAST_COLUMN = SCREEN_WIDTH - 1;
constexpr int16_t LAST_ROW = SCREEN_HEIGHT - 1;

// The menu bar, then a black line two rows high beneath it.
constexpr ScreenRect MENU_BAR = {0, 0, LAST_COLUMN, 15};
constexpr ScreenRect MENU_BAR_LINE = {0, 16, LAST_COLUMN, 17};
// The pixel row of the top of the bar's texts: titles, labels, progress.
constexpr int16_t MENU_TITLE_ROW = 1;

// A pull-down menu hangs from the bar below its title: the title and the
// item labels start at the menu's byte column c; item i's light grey bar is
// 15 rows high and shares its last row with the next item's.
constexpr ScreenRect pull_down_box(int16_t column, int16_t items) {
  return {static_cast<int16_t>(8 * column - 13), MENU_BAR_LINE.top,
          static_cast<int16_t>(8 * column + 148),
          static_cast<int16_t>(14 * items + 22)};
}
// The top row of item i's label.
constexpr int16_t pull_down_label_row(int16_t item) {
  return static_cast<int16_t>(14 * item + 20);
}
// What a pull-down covers, saved while it is open: from the row under the
// box's top, which lies on the bar's black line and is drawn black again.
constexpr BoxCells pull_down_save_area(int16_t column, int16_t items) {
  return {static_cast<int16_t>(column - 2), static_cast<int16_t>(column + 18),
          static_cast<int16_t>(MENU_BAR_LINE.top + 1),
          static_cast<int16_t>(14 * items + 23)};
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

// Where a finger taps words of `length` characters drawn at byte column
// `column` and row `row`: the words' cells with a margin round them.
constexpr ScreenRect words_tap_area(int16_t column, int16_t row, int length) {
  return {static_cast<int16_t>(8 * column - 4), static_cast<int16_t>(row - 4),
          static_cast<int16_t>(8 * (column + length) + 3),
          static_cast<int16_t>(row + 17)};
}

constexpr bool contains(const ScreenRect& r, int x, int y) {
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// The quiz's message box spans these rows; its text starts at TEXT_ROW.
constexpr int16_t MESSAGE_BOX_TOP = 160;
constexpr int16_t MESSAGE_BOX_BOTTOM = 180;
constexpr int16_t MESSAGE_TEXT_ROW = 163;

// A line of text is a character cell of this many rows.
constexpr int16_t TEXT_LINE_ROWS = 14;

// The progress of a quiz, and practice's count, on the right of the menu bar
// from this byte column ("Question 4 of 10, 3 right": 27 characters at
// most, up to column 78).
constexpr int16_t PROGRESS_QUESTION_COLUMN = 52;
constexpr int16_t PRACTICE_COUNT_COLUMN = 52;
// The white frame round the right solid in a quiz's review: inside the
// slot's view by this many pixels on the left and the right.
constexpr int16_t REVIEW_FRAME_INSET = 2;

// The framed box of the information screens and the complete edition's
// boxes: byte columns 11 to 50 from row 130 down to its bottom edge, which
// is LONG_BOX_BOTTOM for About and Ordering Info and NOTICE_BOX_BOTTOM for
// the notices.
constexpr int16_t INFO_BOX_LEFT = 11;
constexpr int16_t INFO_BOX_RIGHT = 50;
constexpr int16_t INFO_BOX_TOP = 130;
constexpr int16_t LONG_BOX_BOTTOM = 247;
constexpr int16_t NOTICE_BOX_BOTTOM = 245;
// The notices' lines: at one column, the first at NOTICE_FIRST_ROW and
// each next a line lower; their key prompt below them.
constexpr int16_t NOTICE_COLUMN = 15;
constexpr int16_t NOTICE_FIRST_ROW = 138;
constexpr int16_t NOTICE_PROMPT_COLUMN = 16;
constexpr int16_t NOTICE_PROMPT_ROW = 228;
// The lines of a quiz's result box, at NOTICE_COLUMN: its title, the score
// and the thinking time, the best so far, and the note that it was not
// saved.
constexpr int16_t RESULT_TITLE_ROW = NOTICE_FIRST_ROW;
constexpr int16_t RESULT_SCORE_ROW = 159;
constexpr int16_t RESULT_TIME_ROW = 173;
constexpr int16_t RESULT_BEST_ROW = 194;
constexpr int16_t RESULT_NOTE_ROW = 208;
// The count of results not saved, in the box at Quit.
constexpr int16_t UNSAVED_ROW = RESULT_SCORE_ROW;

// A page of text over the whole net area: lines at column 1 from row 24, a
// line apart; its key prompt at the bottom right.
constexpr int16_t PAGE_TEXT_COLUMN = 1;
constexpr int16_t PAGE_FIRST_ROW = 24;
constexpr int16_t PAGE_PROMPT_COLUMN = 35;
constexpr int16_t PAGE_PROMPT_ROW = 332;

// The player box: byte columns as the framed box, from row 50 down to below
// its list. Its lines stand at one column: the title, the name's label, the
// name, a note under it, "Or pick a player:" and the list.
constexpr int16_t PLAYER_BOX_TOP = 50;
constexpr int16_t PLAYER_TEXT_COLUMN = 15;
constexpr int16_t PLAYER_TITLE_ROW = 62;
constexpr int16_t PLAYER_NAME_LABEL_ROW = 84;
constexpr int16_t PLAYER_NAME_ROW = 100;
constexpr int16_t PLAYER_NOTE_ROW = 120;
constexpr int16_t PLAYER_PICK_ROW = 142;
constexpr int16_t player_list_row(int i) {
  return static_cast<int16_t>(158 + TEXT_LINE_ROWS * i);
}
// The name's field of `cells` characters: black, with a little room round
// the text.
constexpr ScreenRect player_name_field(int16_t cells) {
  return {8 * PLAYER_TEXT_COLUMN - 2, PLAYER_NAME_ROW - 2,
          static_cast<int16_t>(8 * (PLAYER_TEXT_COLUMN + cells) + 1),
          PLAYER_NAME_ROW + 15};
}
// The bar behind listed player i, for names of `cells` characters (15
// rows, as the menus' bars).
constexpr ScreenRect player_list_bar(int i, int16_t cells) {
  return {8 * PLAYER_TEXT_COLUMN - 4,
          static_cast<int16_t>(player_list_row(i) - 1),
          static_cast<int16_t>(8 * (PLAYER_TEXT_COLUMN + cells) + 3),
          static_cast<int16_t>(player_list_row(i) + 13)};
}
// Below the list (or "Or pick a player:" when there is none): a gap, the
// line on players left out when some are, the two key lines, and the box's
// bottom edge PLAYER_BOX_BELOW_KEYS rows below the top of the last one.
constexpr int16_t PLAYER_LIST_GAP = 6;
constexpr int16_t PLAYER_OTHERS_ROWS = 20;
constexpr int16_t PLAYER_BOX_BELOW_KEYS = 20;

}  // namespace arkenta
