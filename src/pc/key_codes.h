// The one set of key names. The keyboard service reports a key as an
// (extended, code) pair: a key without a character has its scan code
// (SCAN_*), a character key its character (CHAR_*, or the character itself).
// KEY_* are the pairs, for hosts and tests that press keys. The program
// reaches these names through display/keyboard.h.
#pragma once

#include <cstdint>

#include "pc/bios.h"

namespace arkenta {

constexpr uint16_t SCAN_BACK_TAB = 15;  // Shift+Tab
constexpr uint16_t SCAN_F1 = 59;        // F1-F10 are 59-68
constexpr uint16_t SCAN_HOME = 71;
constexpr uint16_t SCAN_UP = 72;
constexpr uint16_t SCAN_PGUP = 73;
constexpr uint16_t SCAN_LEFT = 75;
constexpr uint16_t SCAN_RIGHT = 77;
constexpr uint16_t SCAN_END = 79;
constexpr uint16_t SCAN_DOWN = 80;
constexpr uint16_t SCAN_PGDN = 81;
constexpr uint16_t SCAN_INS = 82;
constexpr uint16_t SCAN_DEL = 83;
constexpr uint16_t SCAN_F11 = 133;
constexpr uint16_t SCAN_F12 = 134;

constexpr BiosKey KEY_HOME{true, SCAN_HOME};
constexpr BiosKey KEY_UP{true, SCAN_UP};
constexpr BiosKey KEY_PGUP{true, SCAN_PGUP};
constexpr BiosKey KEY_LEFT{true, SCAN_LEFT};
constexpr BiosKey KEY_RIGHT{true, SCAN_RIGHT};
constexpr BiosKey KEY_END{true, SCAN_END};
constexpr BiosKey KEY_DOWN{true, SCAN_DOWN};
constexpr BiosKey KEY_PGDN{true, SCAN_PGDN};
constexpr uint16_t CHAR_BACKSPACE = 8;
constexpr uint16_t CHAR_TAB = 9;
constexpr uint16_t CHAR_ENTER = 13;
constexpr uint16_t CHAR_ESCAPE = 27;

constexpr BiosKey KEY_BACKSPACE{false, CHAR_BACKSPACE};
constexpr BiosKey KEY_TAB{false, CHAR_TAB};
constexpr BiosKey KEY_ENTER{false, CHAR_ENTER};
constexpr BiosKey KEY_ESC{false, CHAR_ESCAPE};
constexpr BiosKey KEY_F1{true, SCAN_F1};

// A character key: its code is the character (1-255).
constexpr BiosKey char_key(char c) {
  return BiosKey{false, static_cast<uint16_t>(static_cast<unsigned char>(c))};
}

constexpr bool operator==(BiosKey a, BiosKey b) {
  return a.extended == b.extended && a.code == b.code;
}

}  // namespace arkenta
