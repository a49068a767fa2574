#include "quiz/quiz_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "display/display_model.h"
#include "display/keyboard.h"
#include "hosts/scripted_host.h"
#include "pc/adapter.h"
#include "pc/bios.h"

namespace arkenta {
namespace {

// A page full of a pattern no drawing of the quiz makes, so that every
// changed pixel shows.
uint8_t pattern(int page, int x, int y) {
  return static_cast<uint8_t>((x / 3 + y * 5 + page * 7) % 16);
}

class QuizScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    set_graphics_mode(1);
    for (int page = 0; page < 2; ++page) {
      uint8_t* pixels = page_pixels(static_cast<int16_t>(page));
      for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
          pixels[y * SCREEN_WIDTH + x] = pattern(page, x, y);
        }
      }
    }
    quiz_draw_page = 0;
    select_pages(0, 0);
    show_page(0);
  }

  static uint8_t at(int page, int x, int y) {
    return page_pixels(static_cast<int16_t>(page))[y * SCREEN_WIDTH + x];
  }

  // The pixels of a page that differ from the pattern, inside and outside a
  // rectangle.
  static void count_changes(int page, int left, int top, int right, int bottom,
                            int* inside, int* outside) {
    *inside = *outside = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      for (int x = 0; x < SCREEN_WIDTH; ++x) {
        if (at(page, x, y) == pattern(page, x, y)) continue;
        const bool in = x >= left && x <= right && y >= top && y <= bottom;
        ++*(in ? inside : outside);
      }
    }
  }

  ScriptedHost host_;
};

TEST_F(QuizScreen, MessageBoxColumnsComeFromTheTextLength) {
  struct Case {
    const char* text;
    int16_t left;
    int16_t right;
  };
  const Case cases[] = {
      {"Correct!", 26, 38},
      {"Loading ...", 24, 39},
      {"Sorry. The middle one is correct. Watch.", 10, 54},
      {"No.  Watch and try again.", 17, 46},
      {"A", 29, 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    show_message(c.text);
    EXPECT_EQ(message_box_left, c.left);
    EXPECT_EQ(message_box_right, c.right);
    const int x0 = 8 * c.left;
    const int x1 = 8 * c.right;
    // Single black border on the top and left, double on the right and
    // bottom, a dark grey inside.
    for (int x = x0; x <= x1 - 2; ++x) EXPECT_EQ(at(0, x, 160), 1) << x;
    for (int x = x0 + 1; x <= x1 - 1; ++x) {
      EXPECT_EQ(at(0, x, 179), 1) << x;
      EXPECT_EQ(at(0, x, 180), 1) << x;
    }
    for (int y = 161; y <= 178; ++y) {
      EXPECT_EQ(at(0, x0, y), 1) << y;
      EXPECT_EQ(at(0, x0 + 1, y), 8) << y;
      EXPECT_EQ(at(0, x1 - 3, y), 8) << y;
      EXPECT_EQ(at(0, x1 - 2, y), 1) << y;
      EXPECT_EQ(at(0, x1 - 1, y), 1) << y;
    }
    // White text from byte column left + 2 on row 163, two empty columns
    // before the border on either side.
    const int text_length = static_cast<int>(std::strlen(c.text));
    int white = 0;
    for (int y = 161; y <= 178; ++y) {
      for (int x = x0 + 1; x <= x1 - 3; ++x) {
        const uint8_t p = at(0, x, y);
        if (p == 15) {
          ++white;
          EXPECT_GE(x, 8 * (c.left + 2));
          EXPECT_LT(x, 8 * (c.left + 2 + text_length));
          EXPECT_GE(y, 163);
          EXPECT_LT(y, 163 + 14);
        } else {
          EXPECT_EQ(p, 8) << x << "," << y;
        }
      }
    }
    EXPECT_GT(white, 5 * text_length);
    // Nothing outside the box changed; (x1 - 1, 160) and (x0, 180) are the
    // notches of the offset border.
    int inside = 0;
    int outside = 0;
    count_changes(0, x0, 160, x1 - 1, 180, &inside, &outside);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(at(0, x1 - 1, 160), pattern(0, x1 - 1, 160));
    EXPECT_EQ(at(0, x0, 180), pattern(0, x0, 180));
    count_changes(1, 0, 0, -1, -1, &inside, &outside);
    EXPECT_EQ(outside, 0) << "the other page is untouched";

    // The empty text puts back what the box covered, pixel for pixel.
    show_message("");
    count_changes(0, 0, 0, -1, -1, &inside, &outside);
    EXPECT_EQ(outside, 0);
  }
}

TEST_F(QuizScreen,
       EachFlipShowsThePageJustDrawnAndClearsTheOtherAfterTheRetrace) {
  struct Case {
    int16_t mode;
    int colour;  // -1: nothing cleared
    int left, top, right, bottom;
  };
  const Case cases[] = {
      {FLIP_NET_AREA, 0, 0, 18, 498, 349},
      {FLIP_SOLID_AREA, 8, 500, 18, 639, 349},
      {FLIP_SHOW_ONLY, -1, 0, 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetUp();
    int waits = 0;
    bool cleared_before_retrace = false;
    host_.on_wait([&] {
      ++waits;
      int inside = 0;
      int outside = 0;
      count_changes(1, 0, 0, 639, 349, &inside, &outside);
      cleared_before_retrace = inside > 0;
    });
    const int64_t presents = host_.present_count();
    flip_pages(c.mode);
    host_.on_wait(nullptr);

    EXPECT_EQ(quiz_draw_page, 1);
    EXPECT_EQ(draw_page, 1);
    EXPECT_EQ(source_page, 1);
    int inside = 0;
    int outside = 0;
    count_changes(0, 0, 0, -1, -1, &inside, &outside);
    EXPECT_EQ(outside, 0) << "the page just drawn is untouched";
    count_changes(1, c.left, c.top, c.right, c.bottom, &inside, &outside);
    EXPECT_EQ(outside, 0);
    if (c.colour < 0) {
      // Both pages were shown in turn; the new page drawn on is in view.
      EXPECT_EQ(adapter_shown_page(), 1);
      EXPECT_EQ(waits, 0);
      continue;
    }
    EXPECT_EQ(adapter_shown_page(), 0);
    EXPECT_EQ(
        inside,
        (c.right - c.left + 1) * (c.bottom - c.top + 1) -
            [&] {  // pixels of the pattern that already had the colour
              int same = 0;
              for (int y = c.top; y <= c.bottom; ++y) {
                for (int x = c.left; x <= c.right; ++x) {
                  same += pattern(1, x, y) == c.colour;
                }
              }
              return same;
            }());
    EXPECT_EQ(at(1, c.left, c.top), c.colour);
    EXPECT_EQ(at(1, c.right, c.bottom), c.colour);
    EXPECT_EQ(waits, 1);
    EXPECT_FALSE(cleared_before_retrace);
    // The retrace presented the page just drawn.
    ASSERT_EQ(host_.present_count(), presents + 1);
    EXPECT_EQ(host_.last_frame().shown_page, 0);
    EXPECT_EQ(host_.last_frame().pixel(7, 7), pattern(0, 7, 7));
  }
}

TEST_F(QuizScreen, FlipSequencesAlternateThePagesInEveryMode) {
  // Two net flips: both net areas cleared, back to drawing on page 0 while
  // page 1 is shown.
  flip_pages(FLIP_NET_AREA);
  flip_pages(FLIP_NET_AREA);
  EXPECT_EQ(quiz_draw_page, 0);
  EXPECT_EQ(draw_page, 0);
  EXPECT_EQ(adapter_shown_page(), 1);
  for (int page = 0; page < 2; ++page) {
    EXPECT_EQ(at(page, 0, 18), 0);
    EXPECT_EQ(at(page, 498, 349), 0);
    EXPECT_EQ(at(page, 499, 100), pattern(page, 499, 100));
    EXPECT_EQ(at(page, 10, 17), pattern(page, 10, 17));
  }

  // Show-only right after a candidate flip: the page drawn before that flip
  // is shown again and drawn on.
  SetUp();
  flip_pages(FLIP_SOLID_AREA);
  flip_pages(FLIP_SHOW_ONLY);
  EXPECT_EQ(adapter_shown_page(), 0);
  EXPECT_EQ(quiz_draw_page, 0);
  EXPECT_EQ(draw_page, 0);
  EXPECT_EQ(source_page, 0);
  EXPECT_EQ(at(0, 600, 100), pattern(0, 600, 100));
  EXPECT_EQ(at(1, 600, 100), 8);
}

TEST_F(QuizScreen, PauseWaitsWholeTicksOfTheClockAndReadsNoKey) {
  struct Case {
    float seconds;
    int ticks;
  };
  const Case cases[] = {{1.5f, 27}, {2.0f, 36}, {0.0f, 0}, {-1.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    ScriptedHost host;  // time back at 0, the clock not read yet
    host.key_at_time(0.5, char_key('k'));
    bios_push_key(char_key('j'));
    pause_seconds(c.seconds);
    // The pause ends on the tick it waited for, not one later.
    const double ticks = host.now() * 18.2;
    EXPECT_GE(ticks, c.ticks - 1e-6);
    EXPECT_LT(ticks, c.ticks + 0.5);
    uint16_t code = 0;
    ASSERT_EQ(key_ready(), 1);
    read_key(&code);
    EXPECT_EQ(code, 'j');
    flush_keyboard();
  }
}

}  // namespace
}  // namespace arkenta
