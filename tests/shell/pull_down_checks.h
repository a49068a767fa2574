// What an open pull-down looks like on a captured screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen.h"

namespace arkenta::shell_test {

// Where each pull-down lies, written out rather than computed.
struct PullDown {
  int column;
  int items;
  int save_left, save_right, save_bottom;  // byte columns; rows 17 to bottom
  int box_left, box_right, box_bottom;     // pixels; top row 16
};
inline const PullDown PULL_DOWNS[4] = {
    {7, 5, 5, 25, 93, 43, 204, 92},
    {20, 5, 18, 38, 93, 147, 308, 92},
    {32, 4, 30, 50, 79, 243, 404, 78},
    {44, 5, 42, 62, 93, 339, 500, 92},
};
// The complete edition's: its Control menu has six items, its Level menu
// seven.
inline const PullDown COMPLETE_PULL_DOWNS[4] = {
    {7, 6, 5, 25, 107, 43, 204, 106},
    {20, 5, 18, 38, 93, 147, 308, 92},
    {32, 7, 30, 50, 121, 243, 404, 120},
    {44, 5, 42, 62, 93, 339, 500, 92},
};

inline bool in_save_rectangle(const PullDown& p, int x, int y) {
  return x >= 8 * p.save_left && x < 8 * (p.save_right + 1) && y >= 17 &&
         y <= p.save_bottom;
}

// Pixels that differ between two screens outside one pull-down's save
// rectangle (or everywhere when p is null).
inline int differences_outside(const Screen& a, const Screen& b,
                               const PullDown* p) {
  int count = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (p && in_save_rectangle(*p, x, y)) continue;
      if (a.at(x, y) != b.at(x, y)) ++count;
    }
  }
  return count;
}

// Checks the open pull-down of menu m with item `item` highlighted: the box
// and its outline, one light grey bar with colour-0 letters, all other
// labels white on dark grey.
inline void expect_pull_down(const Screen& s, int m, int item,
                             const PullDown* pull_downs = PULL_DOWNS) {
  SCOPED_TRACE("menu " + std::to_string(m) + " item " + std::to_string(item));
  const PullDown& p = pull_downs[m];
  for (int x = p.box_left; x <= p.box_right; ++x) {
    ASSERT_EQ(s.at(x, 16), 1) << "top edge at x " << x;
    ASSERT_EQ(s.at(x, p.box_bottom), 1) << "bottom edge at x " << x;
  }
  for (int y = 16; y <= p.box_bottom; ++y) {
    ASSERT_EQ(s.at(p.box_left, y), 1) << "left edge at y " << y;
    ASSERT_EQ(s.at(p.box_right, y), 1) << "right edge at y " << y;
  }
  // The strip between the outline and the bars is plain box.
  for (int y = 17; y < p.box_bottom; ++y) {
    ASSERT_EQ(s.at(p.box_left + 1, y), 8) << "y " << y;
    ASSERT_EQ(s.at(p.box_right - 1, y), 8) << "y " << y;
  }
  const int bar_left = 8 * (p.column - 1);
  const int bar_right = 8 * (p.column + 18) - 1;
  for (int i = 0; i < p.items; ++i) {
    // Rows shared with a neighbouring bar are left out.
    int letters = 0;
    for (int y = 14 * i + 20; y <= 14 * i + 32; ++y) {
      for (int x = bar_left; x <= bar_right; ++x) {
        const uint8_t c = s.at(x, y);
        if (i == item) {
          ASSERT_TRUE(c == 7 || c == 0)
              << "bar " << i << " at " << x << "," << y << " is " << int(c);
          letters += c == 0;
        } else {
          ASSERT_TRUE(c == 8 || c == 15)
              << "label " << i << " at " << x << "," << y << " is " << int(c);
          letters += c == 15;
        }
      }
    }
    EXPECT_GT(letters, 0) << "no letters in item " << i;
  }
  // The bar ends exactly at its byte columns.
  const int mid = 14 * item + 26;
  EXPECT_EQ(s.at(bar_left, mid), 7);
  EXPECT_EQ(s.at(bar_left - 1, mid), 8);
  EXPECT_EQ(s.at(bar_right, mid), 7);
  EXPECT_EQ(s.at(bar_right + 1, mid), 8);
}

// The letters of a pull-down, wherever a bar is: white on the box, colour 0
// on the bar. Moving the highlight must never move or redraw a letter.
inline std::vector<bool> letter_mask(const Screen& s, int m) {
  const PullDown& p = PULL_DOWNS[m];
  std::vector<bool> mask;
  for (int y = 19; y <= 14 * p.items + 19; ++y) {
    for (int x = 8 * (p.column - 1); x < 8 * (p.column + 18); ++x) {
      const uint8_t c = s.at(x, y);
      mask.push_back(c == 15 || c == 0);
    }
  }
  return mask;
}

}  // namespace arkenta::shell_test
