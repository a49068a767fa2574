/*
 * Turns an SDL key-down into a host action or a BIOS key by trying cases in a fixed order. The
 * host's own keys come first, then keypad keys are swapped for their twins, then the table is
 * searched, and last come Alt with a letter or digit and Ctrl with a letter. What matches none of
 * these is ignored, and text_input_wanted tells from the same modifiers whether typed text counts.
 */
#include "hosts/window/key_map.h"

namespace arkenta {

namespace {

PcModifiers pc_modifiers(uint16_t modifiers) {
  PcModifiers m;
  m.shift = (modifiers & KMOD_SHIFT) != 0;
  m.ctrl = (modifiers & KMOD_CTRL) != 0;
  // Right Alt does not count, and Ctrl cancels left Alt: the two together give ctrl set and alt
  // clear.
  m.alt = (modifiers & KMOD_LALT) != 0 && !m.ctrl;
  return m;
}

}  // namespace

const KeyDownMapping KEY_DOWN_MAP[] = {
    {SDLK_UP, PcKey::up},
    {SDLK_DOWN, PcKey::down},
    {SDLK_LEFT, PcKey::left},
    {SDLK_RIGHT, PcKey::right},
    {SDLK_HOME, PcKey::home},
    {SDLK_END, PcKey::end},
    {SDLK_PAGEUP, PcKey::page_up},
    {SDLK_PAGEDOWN, PcKey::page_down},
    {SDLK_INSERT, PcKey::insert},
    {SDLK_DELETE, PcKey::del},
    {SDLK_F1, PcKey::f1},
    {SDLK_F2, PcKey::f2},
    {SDLK_F3, PcKey::f3},
    {SDLK_F4, PcKey::f4},
    {SDLK_F5, PcKey::f5},
    {SDLK_F6, PcKey::f6},
    {SDLK_F7, PcKey::f7},
    {SDLK_F8, PcKey::f8},
    {SDLK_F9, PcKey::f9},
    {SDLK_F10, PcKey::f10},
    {SDLK_F12, PcKey::f12},
    {SDLK_RETURN, PcKey::enter},
    {SDLK_KP_ENTER, PcKey::enter},
    {SDLK_ESCAPE, PcKey::escape},
    {SDLK_BACKSPACE, PcKey::backspace},
    {SDLK_TAB, PcKey::tab},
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

bool text_input_wanted(uint16_t modifiers) {
  // Super+letter is the desktop's, never the plain letter.
  return !pc_modifiers(modifiers).alt && (modifiers & KMOD_GUI) == 0;
}

KeyDownResult map_key_down(SDL_Keycode key, SDL_Scancode scancode,
                           uint16_t modifiers) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  // Tested before the table, whose Enter rows would otherwise take Alt+Enter; either Alt counts
  // here.
  if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)))
    return {KeyAction::toggle_fullscreen, {}};
  if (key == SDLK_PRINTSCREEN) return {KeyAction::screenshot, {}};
  // With NumLock off, keypad 8 becomes SDLK_UP and the table gives PcKey::up; with it on, the key
  // stays as it is, finds no row and ends as ignore.
  if ((modifiers & KMOD_NUM) == 0) {
    for (const KeypadMapping& m : KEYPAD_TWIN_MAP) {
      if (m.scancode == scancode) {
        key = m.grey_twin;
        break;
      }
    }
  }
  const PcModifiers pc = pc_modifiers(modifiers);
  for (const KeyDownMapping& m : KEY_DOWN_MAP) {
    if (m.key != key) continue;
    const BiosKey bios = pc_key(m.pc_key, pc);
    // A matching row ends the search even when pc_key has no key for these modifiers.
    if (bios == NO_BIOS_KEY) return {KeyAction::ignore, {}};
    return {KeyAction::queue, bios};
  }
  if (pc.alt) {
    BiosKey bios = NO_BIOS_KEY;
    // SDL's codes for letters and digits are their ASCII characters, so the cast to char loses
    // nothing.
    if (key >= SDLK_a && key <= SDLK_z) {
      bios = alt_letter_key(static_cast<char>(key));
    } else if (key >= SDLK_0 && key <= SDLK_9) {
      bios = alt_digit_key(static_cast<char>(key));
    }
    if (bios == NO_BIOS_KEY) return {KeyAction::ignore, {}};
    return {KeyAction::queue, bios};
  }
  // Ctrl+letter gives 1-26 and no text input. Ctrl+Alt is AltGr on many
  // layouts: its character comes as text input.
  if (ctrl && !alt && key >= SDLK_a && key <= SDLK_z) {
    return {KeyAction::queue, ctrl_letter_key(static_cast<char>(key))};
  }
  return {KeyAction::ignore, {}};
}

}  // namespace arkenta
