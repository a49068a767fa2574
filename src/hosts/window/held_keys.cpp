#include "hosts/window/held_keys.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <bitset>

namespace arkenta {

namespace {

// X key codes, 8 to 255.
std::bitset<256> held;

std::bitset<256> keys_down(Display* display) {
  char keys[32] = {};
  XQueryKeymap(display, keys);
  std::bitset<256> down;
  for (int code = 0; code < 256; ++code) {
    if (keys[code / 8] >> (code % 8) & 1) down.set(code);
  }
  return down;
}

}  // namespace

void note_keys_held_at_open(Display* display) {
  held = keys_down(display);
  SDL_EventState(SDL_SYSWMEVENT, held.any() ? SDL_ENABLE : SDL_IGNORE);
}

void forget_held_keys() {
  held.reset();
  SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
}

bool held_key_pressed(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11 || held.none()) return false;
  const XEvent& event = message.msg.x11.event;
  switch (event.type) {
    case KeyPress:
      return held.test(event.xkey.keycode & 255);
    case KeyRelease:
      // SDL asks X for detectable auto-repeat, so a held key repeats with
      // presses alone and this is its real release.
      held.reset(event.xkey.keycode & 255);
      break;
    case FocusIn:
      held &= keys_down(event.xfocus.display);
      break;
    default:
      break;
  }
  // Nothing held any more: SDL need not copy every X event.
  if (held.none()) SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
  return false;
}

}  // namespace arkenta
