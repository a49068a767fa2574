#include "platform/window/window_events.h"

#include <vector>

#include "platform/bios.h"
#include "platform/frame_presenter.h"
#include "platform/pointer_input.h"
#include "platform/window/key_map.h"

namespace arkenta {

namespace {

// Fingers on the window now: only the first finger down is a tap, so that
// a pinch or a second finger does not tap again.
int fingers_down = 0;

// A press at (x, y) of the window, in its own coordinates: the picture
// fills the letterbox there, as it is presented.
WindowEventAction tap_at(Uint32 window_id, double x, double y,
                         bool normalised) {
  SDL_Window* window = SDL_GetWindowFromID(window_id);
  if (window == nullptr) return WindowEventAction::none;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (normalised) {
    x *= w;
    y *= h;
  }
  return push_pointer_tap(picture_point(letterbox(w, h), x, y))
             ? WindowEventAction::key_queued
             : WindowEventAction::none;
}

WindowEventAction read_mouse_down(const SDL_MouseButtonEvent& event) {
  // SDL makes mouse presses of touches too: the finger events count.
  if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) {
    return WindowEventAction::none;
  }
  return tap_at(event.windowID, event.x, event.y, false);
}

WindowEventAction read_finger(const SDL_TouchFingerEvent& event) {
  if (event.type == SDL_FINGERUP) {
    if (fingers_down > 0) --fingers_down;
    return WindowEventAction::none;
  }
  if (fingers_down++ > 0) return WindowEventAction::none;
  return tap_at(event.windowID, event.x, event.y, true);
}

// Whether the last key-down was an auto-repeat: the text input that follows
// it carries no such flag of its own.
bool key_down_repeated = false;

WindowEventAction read_window_event(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return WindowEventAction::quit;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      return WindowEventAction::redraw;
    default:
      return WindowEventAction::none;
  }
}

WindowEventAction read_key_down(const SDL_KeyboardEvent& event) {
  const SDL_Keysym& sym = event.keysym;
  KeyDownResult r = map_key_down(sym.sym, sym.scancode, sym.mod);
  key_down_repeated = event.repeat != 0;
  switch (r.action) {
    case KeyAction::queue:
      r.key.repeat = key_down_repeated;
      bios_push_key(r.key);  // auto-repeat gives more, as on the PC
      return WindowEventAction::key_queued;
    case KeyAction::toggle_fullscreen:
      return event.repeat ? WindowEventAction::none
                          : WindowEventAction::toggle_full_screen;
    case KeyAction::screenshot:
      return event.repeat ? WindowEventAction::none
                          : WindowEventAction::screenshot;
    case KeyAction::ignore:
      return WindowEventAction::none;
  }
  return WindowEventAction::none;
}

WindowEventAction read_text_input(const SDL_TextInputEvent& event) {
  // Alt+letter came as its own extended key with the key-down.
  if (!text_input_wanted(static_cast<uint16_t>(SDL_GetModState()))) {
    return WindowEventAction::none;
  }
  std::vector<BiosKey> keys;
  map_text_input(event.text, &keys);
  for (BiosKey key : keys) {
    key.repeat = key_down_repeated;
    bios_push_key(key);
  }
  return keys.empty() ? WindowEventAction::none : WindowEventAction::key_queued;
}

}  // namespace

WindowEventAction read_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return WindowEventAction::quit;
    case SDL_WINDOWEVENT:
      return read_window_event(event.window);
    case SDL_KEYDOWN:
      return read_key_down(event.key);
    case SDL_TEXTINPUT:
      return read_text_input(event.text);
    case SDL_MOUSEBUTTONDOWN:
      return read_mouse_down(event.button);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      return read_finger(event.tfinger);
    default:
      return WindowEventAction::none;
  }
}

}  // namespace arkenta
