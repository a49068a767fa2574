// Random keys, ordinary and extended, fed to the real program on the scripted
// host through the menus, the information screens and the quiz. A small model
// of the menu engine follows every key; whenever the program waits for a key
// outside the quiz, the test checks:
//   - the page on view is both draw_page and source_page;
//   - in the menu: the menu and item are the model's, that pull-down is open
//     with that item highlighted, and no other pull-down is;
//   - on an information screen: no pull-down is open.
// Quit ends the program (status 0, back in text mode); it is started again
// until the keys are used up.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "display/display_model.h"
#include "geometry/fixed_point.h"
#include "pc/adapter.h"
#include "pc/key_codes.h"
#include "quiz/quiz_controller.h"
#include "quiz/quiz_screen.h"
#include "shapes/object_types.h"
#include "shell/menus.h"
#include "shell/pull_down_checks.h"
#include "support/data_files.h"
#include "support/program_driver.h"

namespace arkenta::reliability {
namespace {

using shell_test::PULL_DOWNS;

// The first letters of the items, menu by menu, and the item counts.
const char* const ITEM_INITIALS[MENU_COUNT] = {"AIDOQ", "THODI", "EMDR",
                                               "QQQQQ"};
const int ITEM_COUNTS[MENU_COUNT] = {5, 5, 4, 5};

enum class Where { MENU, INFO, QUIZ, ENDED };

// Stops a program run from inside the host once a check has failed.
struct StopRun : std::runtime_error {
  StopRun() : std::runtime_error("stopped after a failed check") {}
};

// What the menu engine should do with each key.
struct MenuModel {
  Where where = Where::MENU;
  int menu = 0;
  int item = 0;

  void choose(int m, int i) {
    item = 0;  // the pull-down opens again at its first item
    if (m != 0) {
      where = Where::INFO;  // the menu's notice
    } else if (i == 2) {
      where = Where::QUIZ;
    } else if (i == 4) {
      where = Where::ENDED;
    } else {
      where = Where::INFO;
    }
  }

  void key_in_menu(BiosKey key) {
    const int n = ITEM_COUNTS[menu];
    const uint16_t code = key.code & 0xFF;  // one byte of code is reported
    const int old_menu = menu;
    const int old_item = item;
    if (key.extended) {
      switch (code) {
        case SCAN_HOME:
        case SCAN_PGUP:
          item = 0;
          break;
        case SCAN_END:
        case SCAN_PGDN:
          item = n - 1;
          break;
        case SCAN_UP:
          item = (item + n - 1) % n;
          break;
        case SCAN_DOWN:
          item = (item + 1) % n;
          break;
        case SCAN_LEFT:
          menu = (menu + 3) % 4;
          item = 0;
          break;
        case SCAN_RIGHT:
          menu = (menu + 1) % 4;
          item = 0;
          break;
      }
      // A move is all an extended key does; otherwise its code counts as a
      // character's would for Enter and Esc, as the engine compares codes.
      if (menu != old_menu || item != old_item) return;
    }
    if (code == 13) return choose(menu, item);
    if (code == 27) {
      item = 0;
      return;
    }
    if (key.extended) return;
    const int letter = code >= 'a' && code <= 'z' ? code - 32 : code;
    for (int i = 0; i < n; ++i) {
      if (ITEM_INITIALS[menu][i] == letter) return choose(menu, i);
    }
  }
};

// A column of pixels on the edge of menu m's box, outside the save rectangle
// of menu open: while open is on screen, m's box must not be there.
int edge_outside(int m, int open) {
  const auto& p = PULL_DOWNS[m];
  if (open < 0) return p.box_right;
  if (!shell_test::in_save_rectangle(PULL_DOWNS[open], p.box_right, 20)) {
    return p.box_right;
  }
  return p.box_left;
}

bool box_edge_drawn(const Screen& s, int m, int x) {
  for (int y = 18; y < PULL_DOWNS[m].box_bottom; ++y) {
    if (s.at(x, y) != 1) return false;
  }
  return true;
}

struct RandomKeys {
  explicit RandomKeys(uint32_t seed, int keys) : random(seed), budget(keys) {}

  ProgramDriver host;
  std::mt19937 random;
  int budget;  // random keys still to give
  int given = 0;
  int waits_checked = 0;
  int keys_in[4] = {};  // keys given by Where (the animation counts as ENDED)
  int runs = 0;
  MenuModel model;

  int below(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random);
  }

  BiosKey random_key() {
    static const uint16_t MOVES[] = {SCAN_UP,    SCAN_DOWN, SCAN_LEFT,
                                     SCAN_RIGHT, SCAN_HOME, SCAN_END,
                                     SCAN_PGUP,  SCAN_PGDN};
    static const char LETTERS[] = "aidoqthemrAIDOQTHEMRxz1 ";
    const int kind = below(100);
    if (kind < 40) return {true, MOVES[below(8)]};
    if (kind < 50) return KEY_ENTER;
    if (kind < 58) return KEY_ESC;
    if (kind < 75) return char_key(LETTERS[below(sizeof LETTERS - 1)]);
    if (kind < 80) return char_key('d');  // into the quiz from Control
    if (kind < 92) return {false, static_cast<uint16_t>(below(256))};
    return {true, static_cast<uint16_t>(below(65536))};
  }

  // In the quiz the answer keys come more often, and Esc less, so that
  // questions are answered and animations played before the quiz is left.
  BiosKey random_quiz_key() {
    const int kind = below(100);
    if (kind < 35) return kind % 2 ? KEY_UP : KEY_DOWN;
    if (kind < 50) return KEY_ENTER;
    if (kind < 52) return KEY_ESC;
    return random_key();
  }

  void check(bool ok, const std::string& what) {
    if (ok) return;
    ADD_FAILURE() << what << " (after " << given << " keys)";
    throw StopRun();
  }

  void check_screen() {
    ++waits_checked;
    check(adapter_shown_page() == draw_page && draw_page == source_page,
          "the page on view is not both draw_page and source_page");
    const Screen s = capture_screen();
    const int open = model.where == Where::MENU ? model.menu : -1;
    if (open >= 0) {
      check(current_menu == model.menu && current_item == model.item,
            "menu " + std::to_string(current_menu) + " item " +
                std::to_string(current_item) + ", expected menu " +
                std::to_string(model.menu) + " item " +
                std::to_string(model.item));
      shell_test::expect_pull_down(s, open, model.item);
      check(!::testing::Test::HasFailure(), "the pull-down is not open");
    }
    for (int m = 0; m < MENU_COUNT; ++m) {
      if (m == open) continue;
      check(!box_edge_drawn(s, m, edge_outside(m, open)),
            "the pull-down of menu " + std::to_string(m) + " is on screen");
    }
  }

  // Once the keys are used up: the way to Quit.
  BiosKey key_towards_quit() {
    if (model.where == Where::INFO) return char_key('x');
    if (model.menu != 0) return KEY_LEFT;
    return char_key('q');
  }

  BiosKey key_wait() {
    check(quiz_phase == QUIZ_IDLE, "the quiz waits for a key");
    check(model.where != Where::QUIZ, "the quiz ended without Esc");
    check_screen();
    BiosKey key;
    if (budget > 0) {
      key = random_key();
      --budget;
      ++given;
    } else {
      key = key_towards_quit();
    }
    ++keys_in[static_cast<int>(model.where)];
    if (model.where == Where::INFO) {
      model.where = Where::MENU;
    } else {
      model.key_in_menu(key);
    }
    return key;
  }

  std::optional<BiosKey> frame_poll() {
    check(model.where == Where::QUIZ, "a quiz frame outside the quiz");
    const bool animating = quiz_phase == QUIZ_FOLDING;
    if (budget <= 0) {
      if (animating) return std::nullopt;
      model.where = Where::MENU;
      return KEY_ESC;
    }
    // Most frames pass without a key, so that the candidates turn and the
    // animation plays on.
    if (below(4) != 0) return std::nullopt;
    const BiosKey key = random_quiz_key();
    --budget;
    ++given;
    ++keys_in[static_cast<int>(animating ? Where::ENDED : Where::QUIZ)];
    // Esc leaves the quiz from its question loop only; in the animation it
    // ends the animation.
    if (key == KEY_ESC && !animating) model.where = Where::MENU;
    return key;
  }
};

TEST(RandomKeys, MenusScreensAndQuizKeepTheirInvariants) {
  REQUIRE_DATA_FILES();
  const DataFilesFolder folder("reliability");

  int total_keys = 0;
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomKeys run(seed, 2500);
    run.host.set_capture_frames(false);
    run.host.at_key_wait = [&] { return run.key_wait(); };
    run.host.at_frame_poll = [&] { return run.frame_poll(); };
    try {
      while (run.budget > 0 || run.model.where != Where::ENDED) {
        run.model = MenuModel();
        ++run.runs;
        const size_t modes_before = run.host.mode_changes().size();
        const int status = run.host.run();
        ASSERT_EQ(status, 0);
        ASSERT_EQ(run.model.where, Where::ENDED) << "the program ended early";
        // Graphics on at start-up, text mode again at the end.
        ASSERT_GT(run.host.mode_changes().size(), modes_before);
        ASSERT_EQ(run.host.mode_changes().back(), ADAPTER_MODE_TEXT);
      }
    } catch (const StopRun&) {
      return;
    }
    EXPECT_GT(run.waits_checked, 1000);
    total_keys += run.given;
    std::printf(
        "random keys, seed %u: %d keys (%d in menus, %d on information "
        "screens, %d in question loops, %d in animations), %d program runs, "
        "%d waits checked\n",
        seed, run.given, run.keys_in[0], run.keys_in[1], run.keys_in[2],
        run.keys_in[3], run.runs, run.waits_checked);
    EXPECT_GT(run.keys_in[2], 0);
    EXPECT_GT(run.keys_in[3], 0);
  }
  EXPECT_EQ(total_keys, 10000);
}

}  // namespace
}  // namespace arkenta::reliability
