/*
 * Checks the information screens by their pixels: what each one shows while it waits for a key,
 * and what it leaves behind on closing. The fixture paints stripes over the work area and keeps a
 * copy; a test then queues a key with the scripted driver, calls the screen's function and
 * examines the picture recorded during the wait. Fixed wording is compared with the same text
 * drawn separately on page 1. Keys have to be queued before the call, because the function returns
 * only once it has taken one.
 */
#include "shell/info_screens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/display_model.h"
#include "display/keyboard.h"
#include "display/rasteriser.h"
#include "display/text_and_save_areas.h"
#include "pc/key_codes.h"
#include "shell/menus.h"
#include "shell/program_entry.h"
#include "support/program_driver.h"

namespace arkenta {
namespace {

// Column counts 8-pixel character cells but row is a pixel row, so column 27, row 134 starts at x
// 216, y 134.
struct Line {
  const char* text;  // null: a line whose wording is ours, only placed here
  int column, row, colour;
};

// Bottom is the last pixel row of the shadow. The other edges are the same for every box and stand
// as numbers in the test.
struct BoxScreen {
  const char* name;
  void (*show)();
  int bottom;
  std::vector<Line> lines;
};

const char* const PROMPT = "Press any key to continue ...";

// The three notices share their opening lines and prompt, so only the last three lines of wording
// are passed in.
const std::vector<Line> notice_lines(const char* l4, const char* l5,
                                     const char* l6) {
  return {{"This menu has been deactivated", 15, 138, 14},
          {"for this demonstration program.", 15, 152, 14},
          {"In the complete program, this", 15, 166, 15},
          {l4, 15, 180, 15},
          {l5, 15, 194, 15},
          {l6, 15, 208, 15},
          {PROMPT, 16, 228, 7}};
}

// Rows within a box are at least 14 apart, the height of a glyph, so no line reaches into the rows
// checked for another.
const BoxScreen BOXES[] = {
    {"about",
     show_about_box,
     247,
     {{"Arkenta", 27, 134, 15},
      {"Polyfoldometric", 23, 148, 14},
      {"v1.0", 28, 162, 14},
      {nullptr, 14, 180, 15},
      {nullptr, 28, 194, 15},
      {nullptr, 21, 216, 15},
      {PROMPT, 17, 230, 7}}},
    {"ordering info",
     show_ordering_info,
     247,
     {{"To order Arkenta, write to:", 15, 134, 15},
      {nullptr, 20, 152, 14},
      {nullptr, 20, 166, 14},
      {nullptr, 20, 180, 14},
      {nullptr, 20, 194, 14},
      {"Mail-Order Price: $79.50", 17, 213, 15},
      {PROMPT, 17, 230, 7}}},
    {"object notice", show_object_menu_notice, 245,
     notice_lines("menu would allow you to select",
                  "the type of object you wanted", "to practice with.")},
    {"level notice", show_level_menu_notice, 245,
     notice_lines("menu would allow you to select",
                  "the difficulty level you wanted", "to practice with.")},
    {"quiz notice", show_quiz_menu_notice, 245,
     notice_lines("menu would allow you to take",
                  "a quiz at various difficulty", "levels.")},
};

// Entry k is expected at row 24 + 14 * k, so the order and the leading spaces matter as much as
// the words.
const char* const INSTRUCTIONS[21] = {
    "   You can run the Arkenta demonstration by choosing the",
    "Demonstration option on the Control menu.  All menus other",
    "than the Control menu have been deactivated for this",
    "demonstration program.",
    "   Once you have started the demonstration, you will be",
    "presented with a flat, unfolded object to the left, and",
    "three rotating solid objects to the right.  If you were to",
    "fold up the object on the left, its patterns and colors",
    "would match only one of the solid objects on the right.",
    "Your goal is to select that object.  To select an object,",
    "move the light gray background to your choice using the",
    "up- and down-arrow keys and then pressing <Enter>.  If you",
    "are correct, you will be given a different question to",
    "answer.  If not, the unfolded object will fold up and",
    "rotate, showing you how the object looks as a solid.  You",
    "will then have another chance to answer the question.",
    "   The commercial program allows you to choose the object",
    "and difficulty level yourself.  For this demonstration, we",
    "have only provided one easy question from each of the five",
    "object types.  When you are finished, press <Esc> to return",
    "to the menus, and select Quit to leave the program.",
};

// Both corners are inclusive: 0, 0, 639, 349 covers the whole picture.
int differences(const Screen& a, const Screen& b, int x0, int y0, int x1,
                int y1) {
  int count = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) count += a.at(x, y) != b.at(x, y);
  }
  return count;
}

// Subtracting the inside count from the total is right only while the rectangle lies within the
// 640 x 350 picture.
int differences_outside(const Screen& a, const Screen& b, int x0, int y0,
                        int x1, int y1) {
  return differences(a, b, 0, 0, 639, 349) - differences(a, b, x0, y0, x1, y1);
}

class InfoScreenTest : public ::testing::Test {
 protected:
  InfoScreenTest() { session.record_screens(true); }
  void SetUp() override {
    show_start_up_screen();
    // A work area that still shows a picture, in every colour.
    for (int y = 18; y < 350; ++y) {
      for (int x = 0; x < 499; ++x) {
        // Neighbouring stripes differ, so a badly restored area shows up. The stripes stop at x
        // 498 to leave the separator and the panel as drawn.
        page_pixels(0)[y * 640 + x] =
            static_cast<uint8_t>((x / 5 + y / 2) % 16);
      }
    }
    before = capture_screen();
  }

  // What a line of text looks like on plain dark grey: drawn on page 1 and
  // read back, so the test does not depend on the glyph shapes.
  Screen reference(const std::vector<Line>& lines, int x0, int y0, int x1,
                   int y1) {
    // Only the given rectangle is cleared and drawn; the rest of the returned picture is whatever
    // page 1 held, so comparisons must stay inside it.
    select_pages(1, 1);
    set_colour(8);
    fill_rectangle(static_cast<int16_t>(x0), static_cast<int16_t>(y0),
                   static_cast<int16_t>(x1), static_cast<int16_t>(y1));
    for (const Line& l : lines) {
      if (l.text) {
        draw_text(l.text, static_cast<int16_t>(l.column),
                  static_cast<int16_t>(l.row), static_cast<int16_t>(l.colour));
      }
    }
    Screen s;
    s.pixels.assign(page_pixels(1), page_pixels(1) + 640 * 350);
    // Page 0 has to be selected again, or the next screen shown would be drawn on page 1.
    select_pages(0, 0);
    return s;
  }

  ProgramDriver& host() { return session; }

  ProgramDriver session;
  Screen before;
};

TEST_F(InfoScreenTest, FramedBoxesShowTheirLinesAndPutTheWorkAreaBack) {
  for (const BoxScreen& box : BOXES) {
    SCOPED_TRACE(box.name);
    // All boxes share one driver, so the last box's picture must go before the count below can be
    // 1.
    host().screens.clear();
    host().keys_at_next_wait({char_key('x')});
    box.show();
    ASSERT_EQ(host().screens.size(), 1u);
    const Screen& s = host().screens[0];
    const int b = box.bottom;

    // Black frame: one pixel on top and left, two on right and bottom.
    for (int x = 88; x <= 398; ++x) {
      ASSERT_EQ(s.at(x, 130), 1) << x;
      ASSERT_EQ(s.at(x, b - 1), 1) << x;
    }
    for (int x = 89; x <= 399; ++x) ASSERT_EQ(s.at(x, b), 1) << x;
    for (int y = 130; y < b; ++y) {
      ASSERT_EQ(s.at(88, y), 1) << y;
      ASSERT_EQ(s.at(398, y), 1) << y;
    }
    for (int y = 131; y <= b; ++y) ASSERT_EQ(s.at(399, y), 1) << y;
    // The corners the shadow leaves open show what was there.
    EXPECT_EQ(s.at(399, 130), before.at(399, 130));
    // The stripes give colour 12 at (88, 247) and 11 at (88, 245), so a shadow drawn one pixel too
    // far left, in colour 1, would fail here.
    EXPECT_EQ(s.at(88, b), before.at(88, b));

    // Inside: dark grey with the text lines; the fixed texts exactly.
    for (int y = 131; y <= b - 2; ++y) {
      for (int x = 89; x <= 397; ++x) {
        const uint8_t c = s.at(x, y);
        // Stripes in the other twelve colours would be caught here if the box were not filled
        // completely.
        ASSERT_TRUE(c == 8 || c == 7 || c == 14 || c == 15)
            << x << "," << y << " is " << int(c);
      }
    }
    const Screen ref = reference(box.lines, 89, 131, 397, b - 2);
    for (const Line& l : box.lines) {
      const int x0 = 8 * l.column;
      if (l.text) {
        // The strip starts one cell before the text and runs to the inner right edge, so stray
        // characters on either side count as differences too.
        EXPECT_EQ(differences(s, ref, x0 - 8, l.row, 397, l.row + 13), 0)
            << l.text;
      } else {
        // Without fixed wording, the test asks only for some ink of the right colour in the line's
        // first character cell.
        int lit = 0;
        for (int y = l.row; y < l.row + 14; ++y) {
          for (int x = x0; x < x0 + 8; ++x) lit += s.at(x, y) == l.colour;
        }
        EXPECT_GT(lit, 0) << "nothing at column " << l.column << " row "
                          << l.row;
      }
    }
    // Nothing outside the saved rectangle was touched, and afterwards
    // everything is back.
    EXPECT_EQ(differences_outside(s, before, 88, 130, 407, b), 0);
    // This picture is taken after show() has returned, so it covers the frame, the shadow and the
    // interior together.
    EXPECT_EQ(differences(capture_screen(), before, 0, 0, 639, 349), 0);
  }
}

TEST_F(InfoScreenTest, InstructionsFillTheWorkAreaAndLeaveItBlue) {
  host().keys_at_next_wait({KEY_ENTER});
  show_instructions();
  ASSERT_EQ(host().screens.size(), 1u);
  const Screen& s = host().screens[0];

  std::vector<Line> lines;
  for (int k = 0; k < 21; ++k)
    lines.push_back({INSTRUCTIONS[k], 1, 24 + 14 * k, 14});
  lines.push_back({"Press a key to continue ...", 35, 332, 7});
  // The reference fills the whole work area, so the background between and beside the lines is
  // compared as well.
  const Screen ref = reference(lines, 0, 18, 498, 349);
  EXPECT_EQ(differences(s, ref, 0, 18, 498, 349), 0);
  // The longest line ends at x 479.
  int rightmost = 0;
  // The last instruction line starts at 304 and ends at 317; stopping there keeps the prompt out
  // of the measurement.
  for (int y = 24; y < 318; ++y) {
    for (int x = 0; x <= 498; ++x) {
      if (s.at(x, y) == 14 && x > rightmost) rightmost = x;
    }
  }
  EXPECT_LE(rightmost, 479);
  // The longest line has 59 characters from column 1, so its last cell spans x 472 to 479 and its
  // ink must end within it.
  EXPECT_GE(rightmost, 472);
  EXPECT_EQ(differences_outside(s, before, 0, 18, 498, 349), 0);

  // Unlike the boxes, this screen does not put the stripes back: the work area is left in colour
  // 0.
  const Screen after = capture_screen();
  for (int y = 18; y < 350; ++y) {
    for (int x = 0; x <= 498; ++x) ASSERT_EQ(after.at(x, y), 0);
  }
  EXPECT_EQ(differences_outside(after, before, 0, 18, 498, 349), 0);
}

// Any key closes a screen, and one already waiting closes it at once; only
// that one key is taken.
TEST_F(InfoScreenTest, AnyKeyClosesEveryScreenAndTypedAheadKeysCloseAtOnce) {
  void (*const screens[])() = {show_about_box,          show_ordering_info,
                               show_object_menu_notice, show_level_menu_notice,
                               show_quiz_menu_notice,   show_instructions};
  for (auto show : screens) {
    for (const BiosKey& k : {KEY_F1, KEY_UP, KEY_ESC}) {
      host().screens.clear();
      host().keys_at_next_wait({k});
      show();
      EXPECT_EQ(host().screens.size(), 1u);
      // The closing key must have been consumed; left behind, it would close the next screen
      // without a wait.
      EXPECT_EQ(key_ready(), 0);
    }
    host().screens.clear();
    // Enter should close the screen and the q behind it should survive.
    bios_push_key(KEY_ENTER);
    bios_push_key(char_key('q'));
    show();  // would run out of keys if it waited
    // Pictures are recorded at waits, so an empty list shows that the screen never waited.
    EXPECT_TRUE(host().screens.empty());
    ASSERT_EQ(key_ready(), 1);
    uint16_t code = 0;
    // Reading the q proves which key was left, and also empties the queue for the next screen in
    // the loop.
    EXPECT_EQ(read_key(&code), 0);
    EXPECT_EQ(code, 'q');
  }
}

}  // namespace
}  // namespace arkenta
