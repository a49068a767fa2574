// What the shell has on view while no question runs, which the tap map
// (pointer_map) reads to know what a tap means: the menu engine and the
// boxes and pages that wait for a key say so while they read keys, with the
// places a box offers.
#pragma once

#include <cstdint>

#include "display/keyboard.h"
#include "display/screen_layout.h"

namespace arkenta {

enum ShellScreen : int16_t {
  SHELL_BUSY,
  SHELL_MENU,
  SHELL_WAITING_FOR_KEY,  // any key: a tap on an offered place, or Enter
  SHELL_PLACES_ONLY,      // only a tap on an offered place gives keys
};
extern ShellScreen shell_screen;

// The most keys one tap stands for: two steps to another menu, or three
// steps to an item and Enter.
constexpr int MAX_TAP_KEYS = 4;
struct TapKeys {
  int count = 0;
  BiosKey keys[MAX_TAP_KEYS] = {};
};

// A place on a box that gives keys of its own: the words that name a key,
// a name in a list.
struct TapPlace {
  ScreenRect area;
  TapKeys keys;
};
constexpr int MAX_TAP_PLACES = 8;

// The places the box on view offers (copied, at most MAX_TAP_PLACES); a
// box that offers some offers none again (count 0) when it closes.
void offer_tap_places(const TapPlace* places, int count);
// The places offered now; *count of them.
const TapPlace* offered_tap_places(int* count);

}  // namespace arkenta
