// How the window's key events become BIOS keys. Characters come from text
// input, so the keyboard layout and Shift are honoured; keys without a
// character come from key-down events through the table below.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "pc/bios.h"
#include "pc/pc_keyboard.h"

namespace arkenta {

struct KeyDownMapping {
  SDL_Keycode key;
  PcKey pc_key;
};
// Keys without a character, and the ordinary keys that give no text input
// (Enter, Esc, Backspace, Tab): the PC key each one is.
extern const KeyDownMapping KEY_DOWN_MAP[];
extern const int KEY_DOWN_MAP_SIZE;

struct KeypadMapping {
  SDL_Scancode scancode;
  SDL_Keycode grey_twin;
};
// Keypad keys act as their grey twins while NumLock is off (with NumLock on
// they type digits through text input).
extern const KeypadMapping KEYPAD_TWIN_MAP[];
extern const int KEYPAD_TWIN_MAP_SIZE;

// What a key-down does.
enum class KeyAction {
  ignore,             // nothing, or its character comes as text input
  queue,              // queue the key for the program
  toggle_fullscreen,  // kept by the host: Alt+Enter, F11
  screenshot,         // kept by the host: PrintScreen
};

struct KeyDownResult {
  KeyAction action;
  BiosKey key;  // when action is queue
};

KeyDownResult map_key_down(SDL_Keycode key, SDL_Scancode scancode,
                           uint16_t modifiers);

// Left Alt (without Ctrl, which makes it AltGr on many layouts) turns a
// character key into an extended Alt key: its text input is not a key.
bool text_input_wanted(uint16_t modifiers);

}  // namespace arkenta
