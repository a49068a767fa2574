// Keys already down when the window opens are not commands. A key held
// while the program starts (a q still down from the shell, a key leaned
// on) reaches the window as the X server's auto-repeat of a press the
// program never saw, and SDL takes the first of those for a new press.
// On X the keys down when the window opens are noted; their key-downs, and
// the text they type, are ignored until the key is released. A release the
// window missed (it had no focus then) is caught when it gets the focus
// back. Elsewhere (Wayland) a key held before the window had the focus
// gives no events at all.
#pragma once

#include <SDL.h>

struct _XDisplay;  // Xlib's Display

namespace arkenta {

// Notes the keys down now on the window's X connection, and asks SDL for
// the X events that say which key each key-down comes from.
void note_keys_held_at_open(_XDisplay* display);

// Forgets them (no window, or not on X).
void forget_held_keys();

// Reads SDL's copy of an X event (SDL_SYSWMEVENT): true when it is the
// press of a key held since the window opened, whose key-down, coming
// next, is to be ignored.
bool held_key_pressed(const SDL_SysWMmsg& message);

}  // namespace arkenta
