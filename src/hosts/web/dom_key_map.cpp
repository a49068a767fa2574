#include "hosts/web/dom_key_map.h"

#include <string>
#include <vector>

#include "pc/pc_keyboard.h"

namespace arkenta {

namespace {

struct NamedKey {
  std::string_view name;
  PcKey key;
};

// The DOM names of the keys without a character. The keypad's keys come
// with these names while NumLock is off and as digits while it is on, as on
// the PC.
constexpr NamedKey NAMED_KEYS[] = {
    {"ArrowUp", PcKey::up},     {"ArrowDown", PcKey::down},
    {"ArrowLeft", PcKey::left}, {"ArrowRight", PcKey::right},
    {"Home", PcKey::home},      {"End", PcKey::end},
    {"PageUp", PcKey::page_up}, {"PageDown", PcKey::page_down},
    {"Insert", PcKey::insert},  {"Delete", PcKey::del},
    {"F1", PcKey::f1},          {"F2", PcKey::f2},
    {"F3", PcKey::f3},          {"F4", PcKey::f4},
    {"F5", PcKey::f5},          {"F6", PcKey::f6},
    {"F7", PcKey::f7},          {"F8", PcKey::f8},
    {"F9", PcKey::f9},          {"F10", PcKey::f10},
    {"F12", PcKey::f12},        {"Enter", PcKey::enter},
    {"Escape", PcKey::escape},  {"Backspace", PcKey::backspace},
    {"Tab", PcKey::tab},
};

bool is_function_key(PcKey key) {
  return (key >= PcKey::f1 && key <= PcKey::f10) || key == PcKey::f12;
}

// A key's value is one character (as opposed to a name such as "Shift" or
// "Dead"): one UTF-8 sequence.
bool is_one_character(std::string_view key) {
  int starts = 0;
  for (char c : key) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++starts;
  }
  return starts == 1;
}

// The lower-case letter or the digit a key stands for under Ctrl or Alt:
// the character the layout gives, else the physical key ("KeyQ", "Digit1"),
// since Alt may turn the character into another one. 0 for other keys.
char letter_or_digit(std::string_view key, std::string_view code) {
  if (key.size() == 1) {
    const char c = key[0];
    if (c >= 'a' && c <= 'z') return c;
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    if (c >= '0' && c <= '9') return c;
  }
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' &&
      code[3] <= 'Z') {
    return static_cast<char>(code[3] - 'A' + 'a');
  }
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' &&
      code[5] <= '9') {
    return code[5];
  }
  return 0;
}

DomKeyDown queued(BiosKey key, bool pass_to_browser) {
  if (key == NO_BIOS_KEY) return {DomKeyAction::pass, {}};
  return {pass_to_browser ? DomKeyAction::queue_and_pass : DomKeyAction::queue,
          key};
}

}  // namespace

DomKeyDown map_dom_key_down(std::string_view key, std::string_view code,
                            DomModifiers modifiers) {
  // AltGr's Ctrl and Alt only choose a character.
  PcModifiers pc;
  pc.shift = modifiers.shift;
  pc.ctrl = modifiers.ctrl && !modifiers.alt_graph;
  pc.alt = modifiers.alt && !modifiers.alt_graph && !pc.ctrl;
  const bool any_alt = modifiers.alt && !modifiers.alt_graph;

  if (key == "F11" || (any_alt && key == "Enter")) {
    return {DomKeyAction::toggle_fullscreen, {}};
  }
  if (key == "PrintScreen") return {DomKeyAction::screenshot, {}};
  // The platform's own shortcut key (Cmd, Super) belongs to the browser.
  if (modifiers.meta) return {DomKeyAction::pass, {}};

  // Combinations with Ctrl or Alt are the browser's shortcuts; the program
  // uses none of them. The function keys and Tab (moving the focus) stay the
  // browser's too.
  const bool browser_shortcut = pc.ctrl || any_alt;
  for (const NamedKey& named : NAMED_KEYS) {
    if (named.name != key) continue;
    const bool pass = browser_shortcut || is_function_key(named.key) ||
                      named.key == PcKey::tab;
    return queued(pc_key(named.key, pc), pass);
  }

  if (pc.alt) {
    const char c = letter_or_digit(key, code);
    return queued(c >= 'a' ? alt_letter_key(c) : alt_digit_key(c), true);
  }
  if (pc.ctrl) {
    // Ctrl+letter gives 1-26; Ctrl with anything else types nothing.
    return queued(ctrl_letter_key(letter_or_digit(key, code)), true);
  }
  if (!is_one_character(key)) return {DomKeyAction::pass, {}};
  std::vector<BiosKey> keys;
  map_text_input(std::string(key).c_str(), &keys);
  if (keys.empty()) return {DomKeyAction::pass, {}};
  return {DomKeyAction::queue, keys.front()};
}

}  // namespace arkenta
