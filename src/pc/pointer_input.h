// Pointer input (a mouse button, a finger, a pen) as one more host event: a
// tap at a point of the picture, or a drag. The host maps each press, move
// and release of the primary pointer from its window or canvas into picture
// coordinates and hands it to pointer_press(), pointer_move() and
// pointer_release(), as it hands keys to bios_push_key(). What a tap means
// depends on the screen on view, which only the program knows: it installs
// the handler that turns a tap into the keys that screen expects.
//
// Where the program lets a drag turn something (set_pointer_drags_allowed),
// a press is held until it is known which it is: a release near the press
// is the tap, at the press point; moving further away makes it a drag,
// whose movement adds up until the program takes it (take_pointer_drag).
// A drag never taps. Elsewhere a press is the tap at once.
#pragma once

#include <cstdint>

#include "pc/pixel_rect.h"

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

// A tap straight to the handler. True when the tap queued a key.
bool push_pointer_tap(PointerTap tap);

// The primary pointer as the host sees it, delivered while the program
// waits or polls (as keys are). A press or release returns true when it
// queued a key (the tap's). A move counts only while pressed; a cancel (a
// touch taken over by the system, the window losing the mouse) ends a press
// without a tap. Another press before the release starts afresh.
bool pointer_press(PointerTap at);
void pointer_move(PointerTap at);
bool pointer_release(PointerTap at);
void pointer_cancel();

// One of the four, for a host that keeps the pointer's events to hand on
// later (in order with its keys).
enum class PointerEvent : int16_t { press, move, release, cancel };
// Hands the event on to the call above of its kind (a cancel's point is
// unused); true when it queued a key.
bool pointer_event(PointerEvent event, PointerTap at);

// How far a held press may wander, in picture pixels along either axis,
// and still be a tap.
constexpr int DRAG_THRESHOLD = 4;

// Movement of drags not yet taken, picture pixels right and down.
struct PointerDrag {
  int dx = 0;
  int dy = 0;
};

// Whether presses may become drags from now on (off at the start). A
// change throws away the movement not taken.
void set_pointer_drags_allowed(bool allowed);
// The movement since the last call, and nothing again until more comes.
PointerDrag take_pointer_drag();

// No press, no drag, drags not allowed (the handler stays): a host
// install's fresh start.
void reset_pointer_input();

// The picture point under (x, y) of a window or canvas in which the picture
// fills `box` (PixelRect: its left, top, width and height there).
PointerTap picture_point(const PixelRect& box, double x, double y);

}  // namespace arkenta
