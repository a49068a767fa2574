// The PC keyboard as the keyboard service reports it: the codes of the keys
// without a character (and of Enter, Esc, Backspace and Tab, which give no
// text of their own) alone and with Shift, Ctrl or Alt held, and the codes of
// the Ctrl and Alt letter and digit combinations. Each host maps its own key
// events onto these keys, so that every host gives the program the same keys.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/key_codes.h"

namespace arkenta {

// A key combination that gives no key at all.
constexpr BiosKey NO_BIOS_KEY{false, 0};

enum class PcKey : uint8_t {
  up,
  down,
  left,
  right,
  home,
  end,
  page_up,
  page_down,
  insert,
  del,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f12,  // F11 is the hosts' full-screen key
  enter,
  escape,
  backspace,
  tab,
};

struct PcKeyCodes {
  PcKey key;
  BiosKey plain;
  BiosKey shift;
  BiosKey ctrl;
  BiosKey alt;
};
// One row per PcKey, in the order of the enumeration.
extern const PcKeyCodes PC_KEY_CODES[];
extern const int PC_KEY_COUNT;

// The modifiers as the keyboard service sees them. alt is the left Alt
// without Ctrl: Ctrl+Alt and the right Alt are AltGr on many layouts, which
// types characters.
struct PcModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// The key with its modifiers: Alt wins over Ctrl, Ctrl over Shift, as on the
// PC keyboard. NO_BIOS_KEY where the combination gives nothing.
BiosKey pc_key(PcKey key, PcModifiers modifiers);

// Alt+A to Alt+Z (letter 'a' to 'z') and Alt+0 to Alt+9 give extended keys;
// Ctrl+A to Ctrl+Z give the character codes 1 to 26.
BiosKey alt_letter_key(char letter);
BiosKey alt_digit_key(char digit);
BiosKey ctrl_letter_key(char letter);

// Appends the keys of typed text (UTF-8): each character as its code
// in the PC character set; characters the set lacks are dropped.
void map_text_input(const char* utf8, std::vector<BiosKey>* keys);

}  // namespace arkenta
