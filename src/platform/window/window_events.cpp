#include "platform/window/window_events.h"

#include <vector>

#include "platform/bios.h"
#include "platform/window/key_map.h"

namespace arkenta {

namespace {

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
    default:
      return WindowEventAction::none;
  }
}

}  // namespace arkenta
