/*
 * Turns SDL key-downs and typed text into the keys of the PC keyboard service. map_key_down()
 * first picks out the full-screen and screenshot keys, then swaps keypad keys for their grey
 * twins, then searches KEY_DOWN_MAP, and last computes the Alt and Ctrl combinations. Plain
 * characters are ignored there and come through map_text_input() instead; text_input_wanted()
 * tells the caller when to drop the text, so that a press with the left Alt does not count twice.
 */
#include "platform/window/key_map.h"

#include "platform/key_codes.h"
#include "platform/pc_charset.h"

namespace arkenta {

namespace {

constexpr BiosKey ext(uint16_t code) { return BiosKey{true, code}; }
constexpr BiosKey chr(uint16_t code) { return BiosKey{false, code}; }

// Alt+A to Alt+Z give the scan codes of the letter keys.
constexpr uint16_t ALT_LETTER_CODES[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                           36, 37, 38, 50, 49, 24, 25, 16, 19,
                                           31, 20, 22, 47, 17, 45, 21, 44};
// Alt+1 to Alt+9, then Alt+0.
constexpr uint16_t ALT_DIGIT_FIRST = 120;

// The right Alt does not count, and Ctrl rules the left one out, because characters typed with
// AltGr must still come through as text input.
bool alt_held(uint16_t modifiers) {
  return (modifiers & KMOD_LALT) != 0 && (modifiers & KMOD_CTRL) == 0;
}

}  // namespace

// The Alt column of the two Enter keys is not reached through map_key_down(), which has by then
// turned Alt+Enter into the full-screen switch.
const KeyDownMapping KEY_DOWN_MAP[] = {
    // key            plain           shift           ctrl        alt
    {SDLK_UP, KEY_UP, KEY_UP, ext(141), ext(152)},
    {SDLK_DOWN, KEY_DOWN, KEY_DOWN, ext(145), ext(160)},
    {SDLK_LEFT, KEY_LEFT, KEY_LEFT, ext(115), ext(155)},
    {SDLK_RIGHT, KEY_RIGHT, KEY_RIGHT, ext(116), ext(157)},
    {SDLK_HOME, KEY_HOME, KEY_HOME, ext(119), ext(151)},
    {SDLK_END, KEY_END, KEY_END, ext(117), ext(159)},
    {SDLK_PAGEUP, KEY_PGUP, KEY_PGUP, ext(132), ext(153)},
    {SDLK_PAGEDOWN, KEY_PGDN, KEY_PGDN, ext(118), ext(161)},
    {SDLK_INSERT, ext(SCAN_INS), ext(SCAN_INS), ext(146), ext(162)},
    {SDLK_DELETE, ext(SCAN_DEL), ext(SCAN_DEL), ext(147), ext(163)},
    {SDLK_F1, ext(59), ext(84), ext(94), ext(104)},
    {SDLK_F2, ext(60), ext(85), ext(95), ext(105)},
    {SDLK_F3, ext(61), ext(86), ext(96), ext(106)},
    {SDLK_F4, ext(62), ext(87), ext(97), ext(107)},
    {SDLK_F5, ext(63), ext(88), ext(98), ext(108)},
    {SDLK_F6, ext(64), ext(89), ext(99), ext(109)},
    {SDLK_F7, ext(65), ext(90), ext(100), ext(110)},
    {SDLK_F8, ext(66), ext(91), ext(101), ext(111)},
    {SDLK_F9, ext(67), ext(92), ext(102), ext(112)},
    {SDLK_F10, ext(68), ext(93), ext(103), ext(113)},
    {SDLK_F12, ext(SCAN_F12), ext(136), ext(138), ext(140)},
    {SDLK_RETURN, KEY_ENTER, KEY_ENTER, chr(10), NO_BIOS_KEY},
    {SDLK_KP_ENTER, KEY_ENTER, KEY_ENTER, chr(10), NO_BIOS_KEY},
    {SDLK_ESCAPE, KEY_ESC, KEY_ESC, KEY_ESC, ext(1)},
    {SDLK_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE, chr(127), ext(14)},
    {SDLK_TAB, KEY_TAB, ext(SCAN_BACK_TAB), ext(148), ext(165)},
};
const int KEY_DOWN_MAP_SIZE = sizeof KEY_DOWN_MAP / sizeof KEY_DOWN_MAP[0];

const KeypadMapping KEYPAD_TWIN_MAP[] = {
    {SDL_SCANCODE_KP_8, SDLK_UP},     {SDL_SCANCODE_KP_2, SDLK_DOWN},
    {SDL_SCANCODE_KP_4, SDLK_LEFT},   {SDL_SCANCODE_KP_6, SDLK_RIGHT},
    {SDL_SCANCODE_KP_7, SDLK_HOME},   {SDL_SCANCODE_KP_1, SDLK_END},
    {SDL_SCANCODE_KP_9, SDLK_PAGEUP}, {SDL_SCANCODE_KP_3, SDLK_PAGEDOWN},
    {SDL_SCANCODE_KP_0, SDLK_INSERT}, {SDL_SCANCODE_KP_PERIOD, SDLK_DELETE},
};
const int KEYPAD_TWIN_MAP_SIZE =
    sizeof KEYPAD_TWIN_MAP / sizeof KEYPAD_TWIN_MAP[0];

bool text_input_wanted(uint16_t modifiers) { return !alt_held(modifiers); }

KeyDownResult map_key_down(SDL_Keycode key, SDL_Scancode scancode,
                           uint16_t modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  // Here alt means either Alt key, with or without Ctrl, unlike alt_held().
  if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)))
    return {KeyAction::toggle_fullscreen, {}};
  if (key == SDLK_PRINTSCREEN) return {KeyAction::screenshot, {}};
  // With Num Lock off the keypad moves the cursor: keypad 8 becomes SDLK_UP and finds that row
  // below. With it on, the key stays as it is and its digit is left to the text input.
  if ((modifiers & KMOD_NUM) == 0) {
    for (const KeypadMapping& m : KEYPAD_TWIN_MAP) {
      if (m.scancode == scancode) {
        key = m.grey_twin;
        break;
      }
    }
  }
  for (const KeyDownMapping& m : KEY_DOWN_MAP) {
    if (m.key != key) continue;
    // Alt wins over Ctrl, Ctrl over Shift, as on the PC keyboard.
    const BiosKey bios = alt_held(modifiers) ? m.alt
                         : ctrl              ? m.ctrl
                         : shift             ? m.shift
                                             : m.plain;
    if (bios == NO_BIOS_KEY) return {KeyAction::ignore, {}};
    return {KeyAction::queue, bios};
  }
  if (alt_held(modifiers)) {
    if (key >= SDLK_a && key <= SDLK_z) {
      // For Alt+C the index is 'c' - 'a' = 2, which gives 46.
      return {KeyAction::queue, ext(ALT_LETTER_CODES[key - SDLK_a])};
    }
    if (key >= SDLK_1 && key <= SDLK_9) {
      return {KeyAction::queue,
              ext(static_cast<uint16_t>(ALT_DIGIT_FIRST + (key - SDLK_1)))};
    }
    // Alt+1 gives 120 and Alt+9 gives 128, so Alt+0 follows with 129; it needs its own line
    // because the key code of 0 comes before that of 1.
    if (key == SDLK_0) return {KeyAction::queue, ext(ALT_DIGIT_FIRST + 9)};
    return {KeyAction::ignore, {}};
  }
  // Ctrl+letter gives 1-26 and no text input. Ctrl+Alt is AltGr on many
  // layouts: its character comes as text input.
  if (ctrl && !alt && key >= SDLK_a && key <= SDLK_z) {
    return {KeyAction::queue, chr(static_cast<uint16_t>(key - SDLK_a + 1))};
  }
  return {KeyAction::ignore, {}};
}

// The text must end in a zero byte; keys already in the list stay.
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
    // The closing zero is no continuation byte, so a sequence cut off at the end of the text stops
    // the loop there.
    for (; i < length && (s[i] & 0xC0) == 0x80; ++i) {
      // The bytes C3 A9 give 3 from the lead byte, then 3 * 64 + 41 = 233.
      code_point = (code_point << 6) | (s[i] & 0x3F);
    }
    // Steps over the used bytes only, so the byte that broke a sequence is read again as the start
    // of the next character.
    s += i;
    if (i < length) continue;  // cut short: drop it
    const int code = pc_code_of_unicode(code_point);
    if (code > 0) keys->push_back({false, static_cast<uint16_t>(code)});
  }
}

}  // namespace arkenta
