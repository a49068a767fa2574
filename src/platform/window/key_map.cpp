#include "platform/window/key_map.h"

#include "platform/key_codes.h"
#include "platform/pc_charset.h"

namespace arkenta {

const KeyDownMapping KEY_DOWN_MAP[] = {
    {SDLK_UP, KEY_UP},
    {SDLK_DOWN, KEY_DOWN},
    {SDLK_LEFT, KEY_LEFT},
    {SDLK_RIGHT, KEY_RIGHT},
    {SDLK_HOME, KEY_HOME},
    {SDLK_END, KEY_END},
    {SDLK_PAGEUP, KEY_PGUP},
    {SDLK_PAGEDOWN, KEY_PGDN},
    {SDLK_INSERT, {true, SCAN_INS}},
    {SDLK_DELETE, {true, SCAN_DEL}},
    {SDLK_F1, {true, SCAN_F1 + 0}},
    {SDLK_F2, {true, SCAN_F1 + 1}},
    {SDLK_F3, {true, SCAN_F1 + 2}},
    {SDLK_F4, {true, SCAN_F1 + 3}},
    {SDLK_F5, {true, SCAN_F1 + 4}},
    {SDLK_F6, {true, SCAN_F1 + 5}},
    {SDLK_F7, {true, SCAN_F1 + 6}},
    {SDLK_F8, {true, SCAN_F1 + 7}},
    {SDLK_F9, {true, SCAN_F1 + 8}},
    {SDLK_F10, {true, SCAN_F1 + 9}},
    {SDLK_F12, {true, SCAN_F12}},
    {SDLK_RETURN, KEY_ENTER},
    {SDLK_KP_ENTER, KEY_ENTER},
    {SDLK_ESCAPE, KEY_ESC},
    {SDLK_BACKSPACE, KEY_BACKSPACE},
    {SDLK_TAB, KEY_TAB},
};
const int KEY_DOWN_MAP_SIZE = sizeof KEY_DOWN_MAP / sizeof KEY_DOWN_MAP[0];

const KeypadMapping KEYPAD_TWIN_MAP[] = {
    {SDL_SCANCODE_KP_8, KEY_UP},
    {SDL_SCANCODE_KP_2, KEY_DOWN},
    {SDL_SCANCODE_KP_4, KEY_LEFT},
    {SDL_SCANCODE_KP_6, KEY_RIGHT},
    {SDL_SCANCODE_KP_7, KEY_HOME},
    {SDL_SCANCODE_KP_1, KEY_END},
    {SDL_SCANCODE_KP_9, KEY_PGUP},
    {SDL_SCANCODE_KP_3, KEY_PGDN},
    {SDL_SCANCODE_KP_0, {true, SCAN_INS}},
    {SDL_SCANCODE_KP_PERIOD, {true, SCAN_DEL}},
};
const int KEYPAD_TWIN_MAP_SIZE =
    sizeof KEYPAD_TWIN_MAP / sizeof KEYPAD_TWIN_MAP[0];

KeyDownResult map_key_down(SDL_Keycode key, SDL_Scancode scancode,
                           uint16_t modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)))
    return {KeyAction::toggle_fullscreen, {}};
  if (key == SDLK_PRINTSCREEN) return {KeyAction::screenshot, {}};
  if ((modifiers & KMOD_NUM) == 0) {
    for (const KeypadMapping& m : KEYPAD_TWIN_MAP) {
      if (m.scancode == scancode) return {KeyAction::queue, m.bios};
    }
  }
  if (key == SDLK_TAB && (modifiers & KMOD_SHIFT) != 0) {
    return {KeyAction::queue, {true, SCAN_BACK_TAB}};
  }
  for (const KeyDownMapping& m : KEY_DOWN_MAP) {
    if (m.key == key) return {KeyAction::queue, m.bios};
  }
  // Ctrl+letter gives 1-26 and no text input. Ctrl+Alt is AltGr on many
  // layouts: its character comes as text input.
  if (ctrl && !alt && key >= SDLK_a && key <= SDLK_z) {
    return {KeyAction::queue, {false, static_cast<uint16_t>(key - SDLK_a + 1)}};
  }
  return {KeyAction::ignore, {}};
}

void map_text_input(const char* utf8, std::vector<BiosKey>* keys) {
  const auto* s = reinterpret_cast<const unsigned char*>(utf8);
  while (*s != 0) {
    uint32_t code_point;
    int length;
    if (*s < 0x80) {
      code_point = *s;
      length = 1;
    } else if ((*s & 0xE0) == 0xC0) {
      code_point = *s & 0x1F;
      length = 2;
    } else if ((*s & 0xF0) == 0xE0) {
      code_point = *s & 0x0F;
      length = 3;
    } else if ((*s & 0xF8) == 0xF0) {
      code_point = *s & 0x07;
      length = 4;
    } else {
      ++s;  // a stray continuation byte
      continue;
    }
    int i = 1;
    for (; i < length && (s[i] & 0xC0) == 0x80; ++i) {
      code_point = (code_point << 6) | (s[i] & 0x3F);
    }
    s += i;
    if (i < length) continue;  // cut short: drop it
    const int code = pc_code_of_unicode(code_point);
    if (code > 0) keys->push_back({false, static_cast<uint16_t>(code)});
  }
}

}  // namespace arkenta
