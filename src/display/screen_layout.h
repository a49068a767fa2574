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

// The quiz's message box spans these rows; its text starts at TEXT_ROW.
constexpr int16_t MESSAGE_BOX_TOP = 160;
constexpr int16_t MESSAGE_BOX_BOTTOM = 180;
constexpr int16_t MESSAGE_TEXT_ROW = 163;

}  // namespace arkenta
