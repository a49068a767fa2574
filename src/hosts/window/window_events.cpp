#include "hosts/window/window_events.h"

#include <vector>

#include "hosts/window/held_keys.h"
#include "hosts/window/key_map.h"
#include "pc/bios.h"
#include "pc/pointer_input.h"
#include "presentation/frame_presenter.h"

namespace arkenta {

namespace {

// Fingers on the window now: only the first finger down is the pointer,
// so that a pinch or a second finger does not tap again.
int fingers_down = 0;
SDL_FingerID pointer_finger = 0;
bool finger_is_pointer = false;

// The pointer at (x, y) of the window, in its own coordinates: the picture
// fills the letterbox there, as it is presented.
WindowEventAction pointer_at(PointerEvent event, Uint32 window_id, double x,
                             double y, bool normalised) {
  SDL_Window* window = SDL_GetWindowFromID(window_id);
  if (window == nullptr) return WindowEventAction::none;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (normalised) {
    x *= w;
    y *= h;
  }
  return pointer_event(event, picture_point(letterbox(w, h), x, y))
             ? WindowEventAction::key_queued
             : WindowEventAction::none;
}

// SDL makes mouse events of touches too: the finger events count.
bool left_button(Uint32 which, Uint8 button) {
  return which != SDL_TOUCH_MOUSEID && button == SDL_BUTTON_LEFT;
}

WindowEventAction read_mouse_button(const SDL_MouseButtonEvent& event) {
  if (!left_button(event.which, event.button)) return WindowEventAction::none;
  return pointer_at(event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::press
                                                      : PointerEvent::release,
                    event.windowID, event.x, event.y, false);
}

WindowEventAction read_mouse_motion(const SDL_MouseMotionEvent& event) {
  if (event.which == SDL_TOUCH_MOUSEID || (event.state & SDL_BUTTON_LMASK) == 0)
    return WindowEventAction::none;
  return pointer_at(PointerEvent::move, event.windowID, event.x, event.y,
                    false);
}

WindowEventAction read_finger(const SDL_TouchFingerEvent& event) {
  const bool pointer = finger_is_pointer && event.fingerId == pointer_finger;
  switch (event.type) {
    case SDL_FINGERDOWN:
      if (fingers_down++ > 0) return WindowEventAction::none;
      finger_is_pointer = true;
      pointer_finger = event.fingerId;
      return pointer_at(PointerEvent::press, event.windowID, event.x, event.y,
                        true);
    case SDL_FINGERMOTION:
      if (!pointer) return WindowEventAction::none;
      return pointer_at(PointerEvent::move, event.windowID, event.x, event.y,
                        true);
    default:  // SDL_FINGERUP
      if (fingers_down > 0) --fingers_down;
      if (!pointer) return WindowEventAction::none;
      finger_is_pointer = false;
      return pointer_at(PointerEvent::release, event.windowID, event.x, event.y,
                        true);
  }
}

// Whether the last key-down was an auto-repeat, or was ignored as the
// repeat of a key held since the window opened: the text input that
// follows it carries no such flag of its own.
bool key_down_repeated = false;
bool key_down_ignored = false;

WindowEventAction read_window_event(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return WindowEventAction::quit;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // The button's release may go elsewhere now.
      pointer_cancel();
      return WindowEventAction::none;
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

WindowEventAction read_key_down(const SDL_KeyboardEvent& event, bool held) {
  key_down_ignored = held;
  if (held) return WindowEventAction::none;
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
  if (key_down_ignored ||
      !text_input_wanted(static_cast<uint16_t>(SDL_GetModState()))) {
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
  // SDL puts its copy of an X key press just before the key-down it makes
  // of it.
  static bool next_key_down_held = false;
  const bool held = next_key_down_held;
  next_key_down_held = false;
  switch (event.type) {
    case SDL_SYSWMEVENT:
      next_key_down_held = held_key_pressed(*event.syswm.msg);
      return WindowEventAction::none;
    case SDL_QUIT:
      return WindowEventAction::quit;
    case SDL_WINDOWEVENT:
      return read_window_event(event.window);
    case SDL_KEYDOWN:
      return read_key_down(event.key, held);
    case SDL_TEXTINPUT:
      return read_text_input(event.text);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return read_mouse_button(event.button);
    case SDL_MOUSEMOTION:
      return read_mouse_motion(event.motion);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return read_finger(event.tfinger);
    default:
      return WindowEventAction::none;
  }
}

}  // namespace arkenta
