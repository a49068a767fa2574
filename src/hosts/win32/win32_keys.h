// How Windows' key messages become BIOS keys. Characters come from WM_CHAR
// (the keyboard layout, Shift and AltGr honoured); keys without a character,
// and Enter, Esc, Backspace and Tab, come from WM_KEYDOWN through the table.
// Windows already turns the keypad's keys into their grey twins while
// NumLock is off (and into digits while it is on).
#pragma once

#include <cstdint>
#include <string>

#include "pc/bios.h"
#include "pc/pc_keyboard.h"

namespace arkenta {

struct VirtualKeyMapping {
  uint16_t virtual_key;  // VK_*
  PcKey pc_key;
};
extern const VirtualKeyMapping VIRTUAL_KEY_MAP[];
extern const int VIRTUAL_KEY_MAP_SIZE;

enum class Win32KeyAction {
  ignore,             // nothing, or its character comes with WM_CHAR
  queue,              // the key for the program
  toggle_fullscreen,  // kept by the host: Alt+Enter, F11
  screenshot,         // kept by the host: PrintScreen
};

struct Win32KeyResult {
  Win32KeyAction action;
  BiosKey key;  // when action is queue
};

// The modifiers held, read from the keyboard state by the host.
struct Win32Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool left_alt = false;
  bool any_alt = false;
};

// A key going down (WM_KEYDOWN or WM_SYSKEYDOWN).
Win32KeyResult map_virtual_key(uint16_t virtual_key, Win32Modifiers modifiers);

// A character of WM_CHAR: the keys of the text it completes (a UTF-16 pair
// arrives as two messages; *high_surrogate keeps the first). Control
// characters came with their key-down and give nothing here, nor does any
// character while the left Alt is held (Alt+letter is a key of its own).
void map_character(uint16_t unit, Win32Modifiers modifiers,
                   uint16_t* high_surrogate, std::string* utf8);

}  // namespace arkenta
