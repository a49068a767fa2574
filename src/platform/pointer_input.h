// Pointer input (a mouse button, a finger, a pen) as one more host event: a
// tap at a point of the picture. The host maps the press from its window or
// canvas into picture coordinates and hands it to push_pointer_tap(), as it
// hands keys to bios_push_key(). What a tap means depends on the screen on
// view, which only the program knows: it installs the handler that turns a
// tap into the keys that screen expects.
#pragma once

#include <cstdint>

#include "platform/pixel_rect.h"

namespace arkenta {

// A press in picture coordinates: x 0 to 639, y 0 to 349 inside the
// picture; outside it (the bars around it) the values lie beyond.
struct PointerTap {
  int16_t x;
  int16_t y;
};

// Turns a tap into keys (bios_push_key); true when it queued any.
using PointerTapHandler = bool (*)(PointerTap tap);
// The handler for every tap from now on; nullptr: taps do nothing.
void set_pointer_tap_handler(PointerTapHandler handler);

// The host delivers a tap here while the program waits or polls (as it
// delivers keys). True when the tap queued a key.
bool push_pointer_tap(PointerTap tap);

// The picture point under (x, y) of a window or canvas in which the picture
// fills `box` (PixelRect: its left, top, width and height there).
PointerTap picture_point(const PixelRect& box, double x, double y);

}  // namespace arkenta
