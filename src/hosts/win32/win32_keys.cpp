/*
 * Turns Windows key messages into keys for the program along two paths that must not both answer
 * for one key press. map_virtual_key() takes key-downs: host commands first, then the table, then
 * Alt or Ctrl with a letter or digit. What it ignores may still arrive as a character, which
 * map_character() turns into UTF-8. The only state between calls is the pending high surrogate,
 * which the caller keeps.
 */
#include "hosts/win32/win32_keys.h"

#include <windows.h>

namespace arkenta {

// F11 and PrintScreen have no row because map_virtual_key() answers them before it searches here.
const VirtualKeyMapping VIRTUAL_KEY_MAP[] = {
    {VK_UP, PcKey::up},         {VK_DOWN, PcKey::down},
    {VK_LEFT, PcKey::left},     {VK_RIGHT, PcKey::right},
    {VK_HOME, PcKey::home},     {VK_END, PcKey::end},
    {VK_PRIOR, PcKey::page_up}, {VK_NEXT, PcKey::page_down},
    {VK_INSERT, PcKey::insert}, {VK_DELETE, PcKey::del},
    {VK_F1, PcKey::f1},         {VK_F2, PcKey::f2},
    {VK_F3, PcKey::f3},         {VK_F4, PcKey::f4},
    {VK_F5, PcKey::f5},         {VK_F6, PcKey::f6},
    {VK_F7, PcKey::f7},         {VK_F8, PcKey::f8},
    {VK_F9, PcKey::f9},         {VK_F10, PcKey::f10},
    {VK_F12, PcKey::f12},       {VK_RETURN, PcKey::enter},
    {VK_ESCAPE, PcKey::escape}, {VK_BACK, PcKey::backspace},
    {VK_TAB, PcKey::tab},
};
const int VIRTUAL_KEY_MAP_SIZE =
    sizeof VIRTUAL_KEY_MAP / sizeof VIRTUAL_KEY_MAP[0];

Win32KeyResult map_virtual_key(uint16_t key, Win32Modifiers m) {
  // Tested before the table, whose Enter row would otherwise take Alt+Enter.
  if (key == VK_F11 || (m.any_alt && key == VK_RETURN))
    return {Win32KeyAction::toggle_fullscreen, {}};
  if (key == VK_SNAPSHOT) return {Win32KeyAction::screenshot, {}};
  PcModifiers pc;
  pc.shift = m.shift;
  pc.ctrl = m.ctrl;
  // AltGr is reported as Ctrl with the right Alt, so Ctrl held means a character is being typed,
  // not an Alt key.
  pc.alt = m.left_alt && !m.ctrl;
  for (const VirtualKeyMapping& v : VIRTUAL_KEY_MAP) {
    if (v.virtual_key != key) continue;
    const BiosKey bios = pc_key(v.pc_key, pc);
    if (bios == NO_BIOS_KEY) return {Win32KeyAction::ignore, {}};
    return {Win32KeyAction::queue, bios};
  }
  // The virtual keys of letters and digits are their capitals and digits.
  const bool letter = key >= 'A' && key <= 'Z';
  const bool digit = key >= '0' && key <= '9';
  if (pc.alt) {
    BiosKey bios = NO_BIOS_KEY;
    if (letter) bios = alt_letter_key(static_cast<char>(key - 'A' + 'a'));
    if (digit) bios = alt_digit_key(static_cast<char>(key));
    if (bios == NO_BIOS_KEY) return {Win32KeyAction::ignore, {}};
    return {Win32KeyAction::queue, bios};
  }
  // Ctrl+Alt is AltGr: its character comes with WM_CHAR.
  if (m.ctrl && !m.any_alt && letter) {
    return {Win32KeyAction::queue,
            ctrl_letter_key(static_cast<char>(key - 'A' + 'a'))};
  }
  return {Win32KeyAction::ignore, {}};
}

void map_character(uint16_t unit, Win32Modifiers m, uint16_t* high_surrogate,
                   std::string* utf8) {
  utf8->clear();
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    *high_surrogate = unit;
    return;
  }
  uint32_t code = unit;
  if (unit >= 0xDC00 && unit <= 0xDFFF) {
    // A low half without its high half gives no text.
    if (*high_surrogate == 0) return;
    // Each half carries ten bits: 0xD83D then 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600,
    // written below as F0 9F 98 80.
    code = 0x10000 + ((*high_surrogate - 0xD800u) << 10) + (unit - 0xDC00u);
  }
  *high_surrogate = 0;
  // Enter, Tab, Esc, Backspace and Ctrl+letter also produce characters in this range; letting them
  // through would queue those keys twice.
  if (code < 0x20 || code == 0x7F) return;
  if (m.left_alt && !m.ctrl) return;
  if (code < 0x80) {
    utf8->push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    utf8->push_back(static_cast<char>(0xC0 | (code >> 6)));
    utf8->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    utf8->push_back(static_cast<char>(0xE0 | (code >> 12)));
    utf8->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    utf8->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    utf8->push_back(static_cast<char>(0xF0 | (code >> 18)));
    utf8->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    utf8->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    utf8->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

}  // namespace arkenta
