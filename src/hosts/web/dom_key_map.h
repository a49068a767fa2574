// How the page's keyboard events (the DOM "key" and "code" of a keydown)
// become BIOS keys: the same keys the window host gives for the same presses,
// through the same PC keyboard table. It also decides which presses the page
// keeps from the browser: the program's keys must not scroll the page, while
// the browser's own shortcuts (Ctrl+R, Ctrl+W, F5, F12, Alt+Left ...) keep
// working.
#pragma once

#include <string_view>

#include "pc/bios.h"

namespace arkenta {

struct DomModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
  bool alt_graph = false;  // AltGr: its Ctrl and Alt type a character
};

enum class DomKeyAction {
  pass,               // not a key for the program; the browser acts on it
  queue,              // the program's key; the browser does nothing with it
  queue_and_pass,     // the program gets it and the browser acts on it too
  toggle_fullscreen,  // kept by the host: Alt+Enter, F11
  screenshot,         // kept by the host: PrintScreen
};

struct DomKeyDown {
  DomKeyAction action;
  BiosKey key;  // when the action queues it
};

// key: KeyboardEvent.key (a character, or a name such as "ArrowUp");
// code: KeyboardEvent.code (the physical key, such as "KeyQ").
DomKeyDown map_dom_key_down(std::string_view key, std::string_view code,
                            DomModifiers modifiers);

}  // namespace arkenta
