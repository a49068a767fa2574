/*
 * Holds the shell's screen state and a fixed-size copy of the offered tap places.
 */
#include "shell/shell_screen.h"

namespace arkenta {

ShellScreen shell_screen = SHELL_BUSY;

namespace {

TapPlace offered_places[MAX_TAP_PLACES];
int offered_place_count = 0;

}  // namespace

void offer_tap_places(const TapPlace* places, int count) {
  // A new offer replaces the old one instead of adding to it.
  offered_place_count = 0;
  for (int i = 0; i < count && i < MAX_TAP_PLACES; ++i)
    offered_places[offered_place_count++] = places[i];
}

const TapPlace* offered_tap_places(int* count) {
  *count = offered_place_count;
  // This is the live array, so the next offer overwrites it.
  return offered_places;
}

}  // namespace arkenta
