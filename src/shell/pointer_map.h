// What a tap (a mouse click, a finger, a pen) means on the screen on view:
// the keys that screen expects, so that a tap only ever does what keys
// would. A tap on a menu title opens that menu, on an item of the open menu
// chooses it, anywhere else closes the menu (Esc); in a question a tap on a
// candidate moves the bar there, on the marked one answers, on the menu bar
// leaves (Esc); on a box or page that any key closes it closes it; in the
// fold-up and the reason after it a tap on the net is Space (pause, where
// it pauses) and anywhere else Enter (go on).
#pragma once

#include <cstdint>

#include "display/keyboard.h"
#include "display/taps.h"

namespace arkenta {

enum TapScreen : int16_t {
  TAP_SCREEN_NONE,      // nothing on view reads a key (loading, a pause)
  TAP_SCREEN_MENU,      // a pull-down menu is open
  TAP_SCREEN_ANY_KEY,   // a box or a page that any key closes
  TAP_SCREEN_QUESTION,  // the candidates turn, waiting for the answer
  TAP_SCREEN_FOLD_UP,   // the net folds up, or the reason stands
};

struct TapScene {
  TapScreen screen = TAP_SCREEN_NONE;
  int16_t menu = 0;  // TAP_SCREEN_MENU: the open menu and its marked item
  int16_t item = 0;
  int16_t slot = 0;  // TAP_SCREEN_QUESTION: the candidate under the bar
};

// The most keys one tap stands for: two steps to another menu, or two
// steps to an item and Enter.
constexpr int MAX_TAP_KEYS = 4;
struct TapKeys {
  int count = 0;
  BiosKey keys[MAX_TAP_KEYS] = {};
};

// The keys a tap at picture point (x, y) stands for in the scene; none
// outside the picture and where the screen takes no key.
TapKeys keys_for_tap(const TapScene& scene, int x, int y);

// What the shell has on view while no question runs: the menu engine and
// the boxes and pages that wait for a key say so while they read keys.
enum ShellScreen : int16_t {
  SHELL_BUSY,
  SHELL_MENU,
  SHELL_WAITING_FOR_KEY,
};
extern ShellScreen shell_screen;

// The scene as the program stands now (the quiz's phase first).
TapScene current_tap_scene();

// The program's tap reader (read_taps_with). A tap is read against the
// screen as it stands, so a tap that comes while keys still wait to be read
// is passed over: however fast the taps come, at most one tap's keys wait.
bool read_tap(PointerTap tap);

}  // namespace arkenta
