// The window's events read one at a time: keys and typed characters go to
// the BIOS keyboard queue at once (through the key map), the left button
// or the first finger (down, moved while down, up) goes to the pointer
// input at its picture point, and what else an event asks of the host
// comes back for the host to do.
#pragma once

#include <SDL.h>

namespace arkenta {

enum class WindowEventAction {
  none,
  key_queued,          // one or more keys went to the queue (a tap's too)
  quit,                // the window was closed, or the session ends
  redraw,              // resized, exposed, shown again: draw all of it
  toggle_full_screen,  // the full-screen key, not a repeat
  screenshot,          // the screenshot key, not a repeat
};

WindowEventAction read_event(const SDL_Event& event);

}  // namespace arkenta
