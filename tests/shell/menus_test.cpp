#include "shell/menus.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "display/display_model.h"
#include "display/rasteriser.h"
#include "platform/bios.h"
#include "platform/key_codes.h"
#include "shell/complete_edition.h"
#include "shell/program_entry.h"
#include "shell/pull_down_checks.h"
#include "support/program_driver.h"
#include "texts/catalog_tables.h"
#include "texts/text_catalog.h"

namespace arkenta {
namespace {

using namespace shell_test;

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() { session.record_screens(true); }
  void SetUp() override {
    show_start_up_screen();
    // The engine opens whichever menu this global names and changes it on a switch, so a value
    // left by an earlier test would alter the starting point.
    current_menu = 0;
    // Something under the pull-downs to put back: stripes of every colour
    // over the work area, as a net would leave it.
    for (int y = 18; y < 350; ++y) {
      for (int x = 0; x < 499; ++x) {
        // At x 9, y 20 this gives (3 + 20) % 16 = 7. The colour changes on every row and every
        // third column, so a restore shifted by one row would not match.
        page_pixels(0)[y * 640 + x] = static_cast<uint8_t>((x / 3 + y) % 16);
      }
    }
    before = capture_screen();
  }

  // Runs the engine over the scripted keys; each batch is handed over when
  // the engine next waits.
  int run(std::vector<std::vector<BiosKey>> batches) {
    for (auto& b : batches) host().keys_at_next_wait(b);
    return run_menu(DEMONSTRATION_MENUS, &chosen_menu, &chosen_item);
  }
  ProgramDriver& host() { return session; }
  const std::vector<Screen>& waits() { return host().screens; }

  ProgramDriver session;
  Screen before;
  // The value -7 is no valid index, so a test can tell that Esc left both outputs unwritten.
  int16_t chosen_menu = -7;
  int16_t chosen_item = -7;
};

TEST_F(MenuTest, FrameStandsOnBothPagesAndPageZeroIsSelected) {
  EXPECT_EQ(draw_page, 0);
  EXPECT_EQ(source_page, 0);
  struct Sample {
    int x, y, colour;
    const char* what;
  };
  // Points are read directly from page memory as row * 640 + column, one byte per pixel.
  const Sample samples[] = {
      {300, 8, 8, "bar"},
      {639, 0, 8, "bar corner"},
      {0, 16, 1, "line"},
      {639, 17, 1, "line"},
      {499, 18, 1, "separator"},
      {499, 349, 1, "separator"},
      {500, 18, 8, "panel"},
      {639, 349, 8, "panel"},
      {10, 4, 0, "emblem top"},
      {5, 7, 2, "emblem left side"},
      {12, 10, 4, "emblem front"},
      {4, 3, 1, "emblem outline"},
      {16, 13, 1, "emblem outline"},
      {8, 9, 1, "emblem edge"},
  };
  for (int page = 0; page < 2; ++page) {
    for (const Sample& s : samples) {
      // Page 0's work area was striped by the fixture, page 1's is clear.
      EXPECT_EQ(page_pixels(page)[s.y * 640 + s.x], s.colour)
          << s.what << " on page " << page;
    }
    // Page 0 holds the fixture's stripe here, (83 + 200) % 16 = 11, while page 1 must still be 0.
    EXPECT_EQ(page_pixels(page)[200 * 640 + 250],
              page == 0 ? before.at(250, 200) : 0);
  }
  // Each title has white letters at its column in the bar, and nothing else
  // in the bar is white.
  for (int column : {7, 20, 32, 44, 74}) {
    int white = 0;
    for (int y = 1; y < 15; ++y) {
      for (int x = 8 * column; x < 8 * column + 8; ++x) {
        white += page_pixels(0)[y * 640 + x] == 15;
      }
    }
    EXPECT_GT(white, 0) << "title at column " << column;
  }
  // Character columns 28 to 30, x 224 to 247, are the gap between two titles and must be plain bar
  // colour over its full height.
  for (int x = 8 * 28; x < 8 * 31; ++x) {
    for (int y = 0; y < 16; ++y) ASSERT_EQ(page_pixels(0)[y * 640 + x], 8);
  }
  // Eighteen rows take in the bar and the two-row line beneath it, which must be identical on both
  // pages.
  EXPECT_EQ(std::memcmp(page_pixels(0), page_pixels(1), 640 * 18), 0);
}

TEST_F(MenuTest, OpensControlWithItsFirstItemAndEscPutsEverythingBack) {
  EXPECT_EQ(run({{KEY_ESC}}), 0);
  ASSERT_EQ(waits().size(), 1u);
  expect_pull_down(waits()[0], 0, 0);
  EXPECT_EQ(differences_outside(waits()[0], before, &PULL_DOWNS[0]), 0);
  // With a null pull-down nothing is excluded, so this compares the complete screen after Esc with
  // the one before opening.
  EXPECT_EQ(differences_outside(capture_screen(), before, nullptr), 0);
  EXPECT_EQ(chosen_menu, -7);
  EXPECT_EQ(chosen_item, -7);
  EXPECT_EQ(current_menu, 0);
}

TEST_F(MenuTest, RightVisitsEveryMenuAndEachSwitchRestoresTheOldOne) {
  EXPECT_EQ(
      run({{KEY_RIGHT}, {KEY_RIGHT}, {KEY_RIGHT}, {KEY_RIGHT}, {KEY_ESC}}), 0);
  ASSERT_EQ(waits().size(), 5u);
  for (int i = 0; i < 5; ++i) {
    // Four moves to the right from menu 0 pass 1, 2 and 3 and come round to 0, so the fifth
    // recording shows menu 0 again.
    const int m = i % 4;
    expect_pull_down(waits()[i], m, 0);
    EXPECT_EQ(differences_outside(waits()[i], before, &PULL_DOWNS[m]), 0)
        << "menu " << m;
  }
  EXPECT_EQ(differences_outside(waits()[4], waits()[0], nullptr), 0);
  EXPECT_EQ(differences_outside(capture_screen(), before, nullptr), 0);
}

TEST_F(MenuTest, LeftWrapsToQuizAndASwitchBeforeEscStays) {
  EXPECT_EQ(run({{KEY_LEFT}, {KEY_ESC}}), 0);
  expect_pull_down(waits()[1], 3, 0);
  // Esc keeps the switch: the menu stays at 3 although nothing was chosen.
  EXPECT_EQ(current_menu, 3);
  EXPECT_EQ(differences_outside(capture_screen(), before, nullptr), 0);

  // The next call opens the menu chosen before Esc, at its first item.
  EXPECT_EQ(run({{KEY_DOWN}, {KEY_ESC}}), 0);
  // Two waits from each run add up to four, so the second run's screens are at 2 and 3.
  ASSERT_EQ(waits().size(), 4u);
  expect_pull_down(waits()[2], 3, 0);
  expect_pull_down(waits()[3], 3, 1);
}

TEST_F(MenuTest, ArrowsAndPageKeysMoveTheHighlightInPlace) {
  struct Case {
    int menu;
    std::vector<BiosKey> keys;
    int item;
  };
  // Items count from 0 and the movement wraps. On menu 0, with five items, Up from 0 gives 4 and
  // Down from 4 gives 0; on menu 2, with four, Up from 0 gives 3.
  const Case cases[] = {
      {0, {KEY_DOWN}, 1},
      {0, {KEY_UP}, 4},
      {0, {KEY_END, KEY_DOWN}, 0},
      {0, {KEY_PGDN, KEY_UP}, 3},
      {0, {KEY_END, KEY_HOME}, 0},
      {0, {KEY_DOWN, KEY_DOWN, KEY_PGUP}, 0},
      {2, {KEY_UP}, 3},
      {2, {KEY_END}, 3},
      {1, {KEY_DOWN, KEY_DOWN, KEY_DOWN}, 3},
      {3, {KEY_DOWN, KEY_UP, KEY_UP}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case on menu " + std::to_string(c.menu) + " ending at " +
                 std::to_string(c.item));
    // Clearing makes the first and last recordings below belong to this case alone.
    host().screens.clear();
    current_menu = static_cast<int16_t>(c.menu);
    std::vector<std::vector<BiosKey>> batches;
    // One key per batch gives each key its own wait and therefore its own recording.
    for (BiosKey k : c.keys) batches.push_back({k});
    batches.push_back({KEY_ENTER});
    ASSERT_EQ(run(batches), 1);
    EXPECT_EQ(chosen_menu, c.menu);
    EXPECT_EQ(chosen_item, c.item);
    // One recording precedes each movement key and one precedes Enter, hence the extra 1.
    ASSERT_EQ(waits().size(), c.keys.size() + 1);
    expect_pull_down(waits().back(), c.menu, c.item);
    // Moving the highlight must not disturb the lettering, so the masks from the first and last
    // waits have to agree.
    EXPECT_EQ(letter_mask(waits().back(), c.menu),
              letter_mask(waits().front(), c.menu));
    EXPECT_EQ(differences_outside(capture_screen(), before, nullptr), 0);
  }
}

TEST_F(MenuTest, KeysThatChangeNothingLeaveTheScreenAndKeepWaiting) {
  EXPECT_EQ(run({{KEY_HOME},
                 {KEY_PGUP},
                 {KEY_F1},
                 {char_key('5')},
                 {char_key('z')},
                 {KEY_END},
                 {KEY_END},
                 {KEY_PGDN},
                 {char_key(' ')},
                 {KEY_ENTER}}),
            1);
  ASSERT_EQ(waits().size(), 10u);
  // Recording i follows i keys. Home and Page Up are already at the first item, and F1, 5 and z
  // match nothing on this menu, so recordings 1 to 5 equal recording 0.
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(differences_outside(waits()[i], waits()[0], nullptr), 0)
        << "after no-op key " << i;
  }
  // The sixth key, End, is the first to have an effect and moves to item 4. The second End, Page
  // Down and the space then leave recordings 7 to 9 unchanged.
  expect_pull_down(waits()[6], 0, 4);
  for (int i = 7; i <= 9; ++i) {
    EXPECT_EQ(differences_outside(waits()[i], waits()[6], nullptr), 0)
        << "after no-op key " << i;
  }
  EXPECT_EQ(chosen_item, 4);
}

TEST_F(MenuTest, ALetterChoosesTheFirstItemItBeginsWithoutEnter) {
  struct Case {
    int menu;
    std::vector<BiosKey> moves;
    char letter;
    int item;
  };
  // Letters match in either case, and the search starts at the top rather than at the highlight:
  // on menu 3, q pressed at the last item still gives item 0.
  const Case cases[] = {
      {0, {}, 'q', 4},         {0, {}, 'Q', 4}, {0, {}, 'i', 1},
      {0, {}, 'd', 2},         {0, {}, 'o', 3}, {0, {}, 'a', 0},
      {0, {KEY_DOWN}, 'i', 1},  // the highlighted item itself
      {0, {KEY_END}, 'a', 0},  {1, {}, 'd', 3}, {1, {}, 'o', 2},
      {1, {}, 'I', 4},         {2, {}, 'd', 2}, {2, {}, 'r', 3},
      {3, {KEY_END}, 'q', 0},  // the first of five labels beginning with Q
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("letter ") + c.letter + " on menu " +
                 std::to_string(c.menu));
    host().screens.clear();
    current_menu = static_cast<int16_t>(c.menu);
    std::vector<std::vector<BiosKey>> batches;
    for (BiosKey k : c.moves) batches.push_back({k});
    // No Enter follows the letter, so the engine has to return on the letter alone.
    batches.push_back({char_key(c.letter)});
    // Running out of keys here would mean the letter did not choose.
    ASSERT_EQ(run(batches), 1);
    EXPECT_EQ(chosen_menu, c.menu);
    EXPECT_EQ(chosen_item, c.item);
    EXPECT_EQ(differences_outside(capture_screen(), before, nullptr), 0);
  }
}

// However the menu opens, on its first item or on the item checked, each
// item is drawn in its own colours: the one under the bar in colour 0 on
// light grey, every other one white on the box.
TEST_F(MenuTest, APullDownOpeningOnItsCheckedItemDrawsEachItemInItsColours) {
  for (const MenuTable* menus : {&DEMONSTRATION_MENUS, &complete_menus()}) {
    for (int16_t m = 1; m < MENU_COUNT; ++m) {
      for (int16_t k = 0; k < menus->counts[m]; ++k) {
        SCOPED_TRACE(
            (menus == &complete_menus() ? "complete, menu " : "menu ") +
            std::to_string(m) + " checked " + std::to_string(k));
        host().screens.clear();
        reset_menus();
        menu_marks[m] = k;
        current_menu = m;
        host().keys_at_next_wait({KEY_ESC});
        EXPECT_EQ(run_menu(*menus, &chosen_menu, &chosen_item), 0);
        ASSERT_FALSE(waits().empty());
        expect_pull_down(waits()[0], m, k);
      }
    }
  }
  reset_menus();
}

// In the complete edition every item of a menu has a letter of its own,
// underlined, and that letter chooses it: in every language's catalogue.
TEST_F(MenuTest, EachCompleteMenuItemHasItsOwnUnderlinedLetter) {
  std::vector<std::string> languages = {"en"};
  for (int c = 0; c < CATALOGUES_COUNT; ++c)
    languages.push_back(CATALOGUES[c].language);
  for (const std::string& language : languages) {
    SCOPED_TRACE("language " + language);
    ASSERT_TRUE(set_text_language(language));
    const MenuTable& menus = complete_menus();
    for (int16_t m = 0; m < MENU_COUNT; ++m) {
      const int16_t n = menus.counts[m];
      std::string letters;
      for (int16_t i = 0; i < n; ++i)
        letters += static_cast<char>(menu_item_letter(menus, m, i));
      for (int16_t i = 0; i < n; ++i) {
        SCOPED_TRACE("menu " + std::to_string(m) + " item " +
                     std::to_string(i) + " letter " + letters.substr(i, 1));
        EXPECT_EQ(letters.find(letters[i]), static_cast<size_t>(i))
            << "shared by " << letters;
        host().screens.clear();
        current_menu = m;
        const char typed = static_cast<char>(std::tolower(letters[i]));
        host().keys_at_next_wait({char_key(typed)});
        ASSERT_EQ(run_menu(menus, &chosen_menu, &chosen_item), 1);
        EXPECT_EQ(chosen_menu, m);
        EXPECT_EQ(chosen_item, i);
        // The line under the letter, in its label's colour (colour 0 on the
        // first item's bar); nothing under the rest of the label.
        const Screen& s = waits()[0];
        const char* label = menus.labels[m][i];
        const int at = menus.letters[m][i];
        const int row = 14 * i + 32;
        const int colour = i == 0 ? 0 : 15;
        for (int k = 0; label[k] != '\0'; ++k) {
          const uint8_t glyph_row =
              BIOS_FONT[static_cast<unsigned char>(label[k]) * FONT_HEIGHT +
                        12];
          for (int b = 0; b < 7; ++b) {
            const int x = 8 * (menu_columns[m] + k) + b;
            const bool ink = k == at || ((glyph_row >> (7 - b)) & 1);
            EXPECT_EQ(s.at(x, row) == colour, ink) << "x " << x;
          }
        }
      }
    }
  }
  set_text_language("en");
}

// The letter follows its "&" wherever the translator puts it; "&&" is an "&".
TEST(MenuLabel, TheLetterIsTheOneAfterTheAmpersand) {
  const struct {
    const char* marked;
    const char* label;
    int letter;
  } cases[] = {{"&Scores", "Scores", 0},
               {"P&layer...", "Player...", 1},
               {"Quiz Level &5", "Quiz Level 5", 11},
               {"Save && &quit", "Save & quit", 7},
               {"No mark", "No mark", 0},
               {"\xC3\x9C"
                "ber &Arkenta",
                "\x9A"
                "ber Arkenta",
                5}};
  for (const auto& c : cases) {
    const MenuLabel l = menu_label(c.marked);
    EXPECT_EQ(l.label, c.label) << c.marked;
    EXPECT_EQ(l.letter, c.letter) << c.marked;
  }
}

// An Object item takes the first letter of its solid's name that no item
// above it has, so that solids named alike in some language still differ.
TEST(MenuLabel, AnObjectItemTakesTheFirstLetterNotTakenAbove) {
  const struct {
    const char* name;
    int faces;
    const char* taken_before;
    const char* marked;
    const char* taken_after;
  } cases[] = {
      {"Tetrahedron", 4, "", "&Tetrahedron  -  4", "T"},
      {"Dodecahedron", 12, "THO", "&Dodecahedron - 12", "THOD"},
      {"Triangular prism", 5, "THODI", "T&riangular prism -  5", "THODIR"},
      {"tetra", 4, "T", "t&etra        -  4", "TE"},
      {"R&D", 6, "R", "R&&&D          -  6", "RD"},
      {"\xC3\x9C"
       "ber",
       8, "",
       "\xC3\x9C"
       "&ber         -  8",
       "B"},
      {"Ab", 2, "AB", "Ab           -  2", "AB"},
  };
  for (const auto& c : cases) {
    std::string taken = c.taken_before;
    EXPECT_EQ(object_menu_label(c.name, c.faces, &taken), c.marked) << c.name;
    EXPECT_EQ(taken, c.taken_after) << c.name;
  }
}

TEST_F(MenuTest, MainLoopThrowsAwayKeysTypedBeforeThePullDownOpens) {
  // A q already waiting, and one typed while About is shown after the key
  // that closes it: neither may quit.
  bios_push_key(char_key('q'));
  host().keys_at_next_wait({char_key('a')});
  host().keys_at_next_wait({char_key('x'), char_key('q')});
  // Esc closes the pull-down but does not end the main loop, which opens it again and waits for
  // the final q.
  host().keys_at_next_wait({KEY_ESC});
  host().keys_at_next_wait({char_key('q')});
  run_main_loop();
  // The four waits are the menu, the About box, the menu again and the menu after Esc. An early q
  // that got through would end the loop with fewer.
  ASSERT_EQ(waits().size(), 4u);
  expect_pull_down(waits()[0], 0, 0);
  // The reopened menu must look exactly as at first, so the About box has left nothing behind and
  // the first item is highlighted again.
  EXPECT_EQ(differences_outside(waits()[2], waits()[0], nullptr), 0);
  EXPECT_EQ(differences_outside(waits()[3], waits()[0], nullptr), 0);
  EXPECT_EQ(differences_outside(capture_screen(), before, nullptr), 0);
}

}  // namespace
}  // namespace arkenta
