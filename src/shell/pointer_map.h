// What a tap (a mouse click, a finger, a pen) means on the screen on view:
// the keys that screen expects, so that a tap only ever does what keys
// would. A tap on a menu title opens that menu, on an item of the open menu
// chooses it, anywhere else closes the menu (Esc); in a question a tap on a
// candidate moves the bar there, on the marked one answers, on the menu bar
// leaves (Esc); on a box or page that any key closes it closes it, and on
// the words there that name a key gives that key; in the fold-up and the
// reason after it a tap on the net is Space (pause, where it pauses) and
// anywhere else Enter (go on). A box that offers places of its own (the
// names of a list) gives their keys and takes no other tap.
#pragma once

#include <cstdint>

#include "display/keyboard.h"
#include "display/screen_layout.h"
#include "display/taps.h"
#include "shell/menus.h"
#include "shell/shell_screen.h"

namespace arkenta {

enum TapScreen : int16_t {
  TAP_SCREEN_NONE,      // nothing on view reads a key (loading, a pause)
  TAP_SCREEN_MENU,      // a pull-down menu is open
  TAP_SCREEN_ANY_KEY,   // a box or a page that any key closes
  TAP_SCREEN_QUESTION,  // the candidates turn, waiting for the answer
  TAP_SCREEN_FOLD_UP,   // the net folds up, or the reason stands
  TAP_SCREEN_PLACES,    // a box that takes taps only on the places it offers
};

// The place of `length` characters of text at byte column `column`, pixel
// row `row` (words_tap_area, display/screen_layout.h) giving the one key.
TapPlace words_giving(int16_t column, int16_t row, int length, BiosKey key);

struct TapScene {
  TapScreen screen = TAP_SCREEN_NONE;
  // TAP_SCREEN_MENU: the menus, the open menu and its marked item.
  const MenuTable* menus = &DEMONSTRATION_MENUS;
  int16_t menu = 0;
  int16_t item = 0;
  int16_t slot = 0;  // TAP_SCREEN_QUESTION: the candidate under the bar
  // TAP_SCREEN_ANY_KEY and TAP_SCREEN_PLACES: the places offered.
  const TapPlace* places = nullptr;
  int place_count = 0;
};

// The keys a tap at picture point (x, y) stands for in the scene; none
// outside the picture and where the screen takes no key.
TapKeys keys_for_tap(const TapScene& scene, int x, int y);

// The scene as the program stands now (the quiz's phase first).
TapScene current_tap_scene();

// The program's tap reader (read_taps_with). A tap is read against the
// screen as it stands, so a tap that comes while keys still wait to be read
// is passed over: however fast the taps come, at most one tap's keys wait.
bool read_tap(PointerTap tap);

}  // namespace arkenta
