#include "shell/pointer_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/bios.h"
#include "platform/key_codes.h"
#include "platform/pointer_input.h"
#include "quiz/quiz_controller.h"
#include "shell/complete_edition.h"
#include "shell/menus.h"
#include "shell/program_entry.h"
#include "support/data_files.h"
#include "support/program_driver.h"
#include "support/quiz_answers.h"
#include "support/screen.h"

namespace arkenta {
namespace {

const BiosKey SPACE = char_key(' ');

struct TapCase {
  TapScene scene;
  int x, y;
  std::vector<BiosKey> keys;
  const char* what;
};

TapScene menu_scene(int16_t menu, int16_t item) {
  TapScene s;
  s.screen = TAP_SCREEN_MENU;
  s.menu = menu;
  s.item = item;
  return s;
}

TapScene screen_scene(TapScreen screen, int16_t slot = 0) {
  TapScene s;
  s.screen = screen;
  s.slot = slot;
  return s;
}

std::string names(const std::vector<BiosKey>& keys) {
  std::string text;
  for (BiosKey k : keys) {
    text += (k.extended ? "x" : "c") + std::to_string(k.code) + " ";
  }
  return text;
}

TEST(PointerMap, EachAreaOfEachScreenGivesItsKeysToItsEdges) {
  const TapScene control = menu_scene(0, 0);
  const TapScene quiz_menu = menu_scene(3, 4);
  const TapScene question = screen_scene(TAP_SCREEN_QUESTION, 1);
  const TapScene any_key = screen_scene(TAP_SCREEN_ANY_KEY);
  const TapScene fold_up = screen_scene(TAP_SCREEN_FOLD_UP);
  const TapCase cases[] = {
      // The bar: each title's part opens its menu, the open one's nothing.
      {control, 0, 0, {}, "Control's part from the emblem: open already"},
      {control, 151, 15, {}, "Control's part, last pixel"},
      {control, 152, 0, {KEY_RIGHT}, "Object's first pixel"},
      {control, 247, 15, {KEY_RIGHT}, "Object's last pixel"},
      {control, 248, 8, {KEY_RIGHT, KEY_RIGHT}, "Level"},
      {control, 344, 8, {KEY_LEFT}, "Quiz, the short way round"},
      {control, 391, 8, {KEY_LEFT}, "Quiz's last pixel"},
      {control, 392, 8, {KEY_ESC}, "the bar past the titles"},
      {quiz_menu, 0, 8, {KEY_RIGHT}, "from Quiz to Control"},
      // Control's pull-down (box x 43-204, y 16-92; bars from 19 every 14).
      {control, 43, 16, {KEY_ENTER}, "box corner: the first item"},
      {control, 120, 32, {KEY_ENTER}, "last row of the first item alone"},
      {control, 120, 33, {KEY_DOWN, KEY_ENTER}, "first row of the second"},
      {control, 120, 47, {KEY_DOWN, KEY_DOWN, KEY_ENTER}, "Demonstration"},
      {control, 204, 92, {KEY_UP, KEY_ENTER}, "box corner: Quit, upwards"},
      {control, 42, 50, {KEY_ESC}, "left of the box"},
      {control, 205, 50, {KEY_ESC}, "right of the box"},
      {control, 120, 93, {KEY_ESC}, "below the box"},
      {control, 400, 300, {KEY_ESC}, "the candidate panel"},
      {quiz_menu, 339, 20, {KEY_DOWN, KEY_ENTER}, "Quiz Level 1 from 5"},
      {quiz_menu, 500, 92, {KEY_ENTER}, "Quiz Level 5, marked"},
      {quiz_menu, 338, 20, {KEY_ESC}, "left of the Quiz box"},
      // A question: the three slots split the panel; the bar leaves.
      {question, 500, 18, {KEY_UP}, "top slot, first row"},
      {question, 639, 129, {KEY_UP}, "top slot, last row"},
      {question, 500, 130, {KEY_ENTER}, "the marked slot: answer"},
      {question, 639, 239, {KEY_ENTER}, "the marked slot, last row"},
      {question, 500, 240, {KEY_DOWN}, "bottom slot, first row"},
      {question, 639, 349, {KEY_DOWN}, "bottom slot, last pixel"},
      {screen_scene(TAP_SCREEN_QUESTION, 0),
       600,
       300,
       {KEY_UP},
       "top to bottom, the short way"},
      {question, 499, 200, {}, "the divider"},
      {question, 250, 200, {}, "the net"},
      {question, 0, 0, {KEY_ESC}, "the bar"},
      {question, 639, 17, {KEY_ESC}, "the line under the bar"},
      {question, 320, 18, {}, "the net's first row"},
      // Boxes and pages close on any key; the fold-up pauses on the net.
      {any_key, 0, 0, {KEY_ENTER}, "a box, top left"},
      {any_key, 639, 349, {KEY_ENTER}, "a box, bottom right"},
      {fold_up, 0, 18, {SPACE}, "the net: pause"},
      {fold_up, 498, 349, {SPACE}, "the net's last pixel"},
      {fold_up, 499, 100, {KEY_ENTER}, "the divider: go on"},
      {fold_up, 100, 5, {KEY_ENTER}, "the bar: go on"},
      {screen_scene(TAP_SCREEN_NONE), 600, 200, {}, "a screen without keys"},
      // Outside the picture nothing happens, whatever the screen.
      {any_key, -1, 0, {}, "left of the picture"},
      {any_key, 640, 0, {}, "right of the picture"},
      {any_key, 0, -1, {}, "above"},
      {any_key, 0, 350, {}, "below"},
      {control, -30000, 30000, {}, "far away"},
  };
  for (const TapCase& c : cases) {
    const TapKeys got = keys_for_tap(c.scene, c.x, c.y);
    const std::vector<BiosKey> keys(got.keys, got.keys + got.count);
    EXPECT_EQ(names(keys), names(c.keys))
        << c.what << " at " << c.x << ", " << c.y;
  }
}

// A box's offered places: on one, its keys; elsewhere on a box that any
// key closes, Enter, and nothing on a box that takes only its places.
TEST(PointerMap, APlaceOfferedGivesItsKeysAndOnlyItsPlaceWhereSoAsked) {
  TapPlace places[2] = {words_giving(16, 228, 10, char_key('r')), {}};
  places[1].area = {100, 100, 199, 113};
  places[1].keys.count = 2;
  places[1].keys.keys[0] = KEY_DOWN;
  places[1].keys.keys[1] = KEY_ENTER;
  TapScene any_key = screen_scene(TAP_SCREEN_ANY_KEY);
  any_key.places = places;
  any_key.place_count = 2;
  TapScene only = any_key;
  only.screen = TAP_SCREEN_PLACES;
  const TapCase cases[] = {
      {any_key, 124, 224, {char_key('r')}, "the words' first corner"},
      {any_key, 211, 245, {char_key('r')}, "the words' last corner"},
      {any_key, 212, 235, {KEY_ENTER}, "right of the words"},
      {any_key, 150, 223, {KEY_ENTER}, "above the words"},
      {any_key, 150, 106, {KEY_DOWN, KEY_ENTER}, "the other place"},
      {only, 170, 235, {char_key('r')}, "only places: a place"},
      {only, 300, 300, {}, "only places: elsewhere"},
      {screen_scene(TAP_SCREEN_ANY_KEY), 170, 235, {KEY_ENTER}, "no places"},
  };
  for (const TapCase& c : cases) {
    const TapKeys got = keys_for_tap(c.scene, c.x, c.y);
    const std::vector<BiosKey> keys(got.keys, got.keys + got.count);
    EXPECT_EQ(names(keys), names(c.keys))
        << c.what << " at " << c.x << ", " << c.y;
  }
}

// The row at which `label` is drawn at byte column `column` on the screen
// on view (its glyphs' ink in one colour, white or colour 0), or -1.
int drawn_row(const char* label, int column) {
  const uint8_t* page = shown();
  for (int row = 17; row + FONT_HEIGHT <= SCREEN_HEIGHT; ++row) {
    int colour = -1;
    bool drawn = true;
    for (int k = 0; label[k] != '\0' && drawn; ++k) {
      const uint8_t* glyph =
          BIOS_FONT + static_cast<unsigned char>(label[k]) * FONT_HEIGHT;
      for (int y = 0; y < 12 && drawn; ++y) {
        for (int b = 0; b < 8 && drawn; ++b) {
          const uint8_t c =
              page[(row + y) * SCREEN_WIDTH + 8 * (column + k) + b];
          if ((glyph[y] >> (7 - b)) & 1) {
            if (colour < 0) colour = c;
            drawn = c == colour && (c == 0 || c == 15);
          } else {
            drawn = colour < 0 || c != colour;
          }
        }
      }
    }
    if (drawn && colour >= 0) return row;
  }
  return -1;
}

// Every item of every menu of both editions is chosen by a tap in the
// middle of its label as the pull-down draws it.
TEST(PointerTaps, EveryItemOfEveryMenuIsChosenByATapOnIt) {
  enter_run_folder();
  for (const MenuTable* menus : {&DEMONSTRATION_MENUS, &complete_menus()}) {
    for (int16_t m = 0; m < MENU_COUNT; ++m) {
      for (int16_t i = 0; i < menus->counts[m]; ++i) {
        const char* label = menus->labels[m][i];
        SCOPED_TRACE((menus == &complete_menus() ? "complete: " : "demo: ") +
                     std::string(label));
        ProgramDriver host;
        show_start_up_screen();
        read_taps_with(read_tap);
        reset_menus();
        current_menu = m;
        bool tapped = false;
        host.at_every_call = [&] {
          if (tapped || shell_screen != SHELL_MENU) return;
          tapped = true;
          const int row = drawn_row(label, menu_columns[m]);
          ASSERT_GE(row, 0) << "not drawn";
          const int x =
              8 * menu_columns[m] + 4 * static_cast<int>(std::strlen(label));
          host.tap_at_next_wait(static_cast<int16_t>(x),
                                static_cast<int16_t>(row + FONT_HEIGHT / 2));
        };
        int16_t menu = -1, item = -1;
        ASSERT_EQ(run_menu(*menus, &menu, &item), 1);
        EXPECT_EQ(menu, m);
        EXPECT_EQ(item, i);
        read_taps_with(nullptr);
      }
    }
  }
}

TEST(PointerMap, APointInAWindowIsReadThroughItsLetterbox) {
  // A picture 1280 x 960 at (160, 60) of a window.
  const PixelRect box{160, 60, 1280, 960};
  const struct {
    double x, y;
    int px, py;
  } cases[] = {
      {160, 60, 0, 0},      {1439.9, 1019.9, 639, 349},
      {159.9, 60, -1, 0},   {1440, 500, 640, 160},
      {800, 540, 320, 175}, {1e9, -1e9, 30000, -30000},
  };
  for (const auto& c : cases) {
    const PointerTap tap = picture_point(box, c.x, c.y);
    EXPECT_EQ(tap.x, c.px) << c.x;
    EXPECT_EQ(tap.y, c.py) << c.y;
  }
  EXPECT_EQ(picture_point(PixelRect{}, 1, 1).x, -1);
}

// Taps given to the program one at a time, each when the program stands
// where the test says, as the scripted host delivers them.
class TapSession {
 public:
  struct Step {
    std::function<bool()> when;
    int16_t x, y;
  };
  explicit TapSession(std::vector<Step> steps) : steps_(std::move(steps)) {
    enter_run_folder();
    host.set_calendar_seconds(1234);
    host.at_every_call = [this] {
      max_waiting = std::max(max_waiting, bios_key_count());
      if (extra) extra();
      if (next_ < steps_.size() && host.keys_pending() == 0 &&
          steps_[next_].when()) {
        host.tap_at_next_wait(steps_[next_].x, steps_[next_].y);
        ++next_;
      }
    };
  }
  bool done() const { return next_ == steps_.size(); }

  ProgramDriver host;
  std::function<void()> extra;
  size_t max_waiting = 0;

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
};

bool in_menu() { return quiz_phase == QUIZ_IDLE && shell_screen == SHELL_MENU; }
bool asking() { return quiz_phase == QUIZ_ASKING; }

// Control's items in its open pull-down, and the bottom candidate.
constexpr int16_t ITEM_X = 100;
int16_t item_y(int item) { return static_cast<int16_t>(14 * item + 26); }
constexpr int16_t BOTTOM_X = 570, BOTTOM_Y = 300;

TEST(PointerTaps, TheDemonstrationIsPlayedAndLeftByTapsAlone) {
  bool saw_bottom = false, left_quiz = false;
  TapSession s({
      {in_menu, ITEM_X, item_y(2)},  // Demonstration
      {[] { return asking() && question_asked().selected_slot == 1; }, BOTTOM_X,
       BOTTOM_Y},
      {[&] {
         return asking() && (saw_bottom = question_asked().selected_slot == 2);
       },
       300, 5},
      {[&] { return in_menu() && (left_quiz = true); }, ITEM_X, item_y(4)},
  });
  EXPECT_EQ(s.host.run(), 0);  // Quit
  EXPECT_TRUE(s.done());
  EXPECT_TRUE(saw_bottom);
  EXPECT_TRUE(left_quiz);
  EXPECT_EQ(current_type, 1);  // one question asked, left with Esc
}

// Hundreds of taps a second all over the window and beyond, on every
// screen of the quiz: never more than one tap's keys wait, and the program
// runs on; then the bar leaves and Quit ends it.
TEST(PointerTaps, AStormOfTapsQueuesNoMoreThanOneTapsKeys) {
  int64_t storm_taps = 0;
  int questions = 0;
  QuizPhase last_phase = QUIZ_IDLE;
  bool storm_over = false;
  TapSession s({
      {in_menu, ITEM_X, item_y(2)},
      {[&] { return storm_over && asking(); }, 300, 5},
      {in_menu, ITEM_X, item_y(4)},
  });
  uint32_t random = 7;
  s.extra = [&] {
    if (quiz_phase == QUIZ_SETTING_UP && last_phase != QUIZ_SETTING_UP) {
      ++questions;
    }
    last_phase = quiz_phase;
    if (quiz_phase == QUIZ_IDLE || storm_over) return;
    // A tap every 2 ms of virtual time, away from the menu bar so that
    // the storm itself does not leave the quiz.
    if (s.host.keys_pending() < 4) {
      random = random * 1103515245u + 12345u;
      const int16_t x = static_cast<int16_t>((random >> 8) % 800) - 80;
      const int16_t y = static_cast<int16_t>(20 + (random >> 20) % 400);
      s.host.tap_at_time(s.host.now() + 0.002, x, y);
      ++storm_taps;
    }
    storm_over = s.host.now() > 60;
  };
  EXPECT_EQ(s.host.run(), 0);
  EXPECT_TRUE(s.done());
  EXPECT_GT(storm_taps, 20000);
  EXPECT_LE(s.max_waiting, static_cast<size_t>(MAX_TAP_KEYS));
  EXPECT_GT(questions, 5);  // the storm answered them
}

// Taps where nothing takes a key, and outside the picture everywhere,
// change nothing: the frames are those of the same keys without them.
TEST(PointerTaps, TapsThatMeanNothingLeaveTheFramesAsTheyWere) {
  auto play = [](bool tapping) {
    std::vector<uint64_t> digests;
    ProgramDriver host;
    enter_run_folder();
    host.set_calendar_seconds(99);
    int key_waits = 0, polls = 0;
    host.at_key_wait = [&] {
      return ++key_waits == 1 ? char_key('d') : char_key('q');
    };
    host.at_frame_poll = [&]() -> std::optional<BiosKey> {
      ++polls;
      if (polls % 40 == 0 && polls < 600) return KEY_ENTER;
      if (polls == 900) return KEY_ESC;
      return std::nullopt;
    };
    host.at_every_call = [&] {
      if (!tapping) return;
      if (current_tap_scene().screen == TAP_SCREEN_NONE) {
        push_pointer_tap({570, 300});
        push_pointer_tap({100, 55});
      }
      push_pointer_tap({-5, 10});
      push_pointer_tap({700, 400});
    };
    host.on_present([&](const CapturedFrame& f) {
      uint64_t h = 1469598103934665603u;
      for (uint8_t p : f.pixels) h = (h ^ p) * 1099511628211u;
      digests.push_back(h);
    });
    EXPECT_EQ(host.run(), 0);
    return digests;
  };
  const std::vector<uint64_t> plain = play(false);
  EXPECT_GT(plain.size(), 500u);
  EXPECT_EQ(play(true), plain);
}

}  // namespace
}  // namespace arkenta
