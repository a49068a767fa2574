/*
 * Turns keys and typed text into the (extended, code) pairs that the BIOS key queue holds. Named
 * keys go through a table with one column per modifier state, letters and digits held with Alt or
 * Ctrl are computed from their position in the alphabet or digit row, and UTF-8 text is decoded
 * and mapped through the PC character set. Nothing here touches the queue or keeps state: results
 * are returned or appended to the caller's vector.
 */
#include "pc/pc_keyboard.h"

#include "pc/key_codes.h"
#include "pc/pc_charset.h"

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

}  // namespace

// pc_key() uses the key's enum value as the row index and does not compare the first column, so
// the rows must stand in the order of PcKey.
const PcKeyCodes PC_KEY_CODES[] = {
    // key              plain           shift           ctrl      alt
    {PcKey::up, KEY_UP, KEY_UP, ext(141), ext(152)},
    {PcKey::down, KEY_DOWN, KEY_DOWN, ext(145), ext(160)},
    {PcKey::left, KEY_LEFT, KEY_LEFT, ext(115), ext(155)},
    {PcKey::right, KEY_RIGHT, KEY_RIGHT, ext(116), ext(157)},
    {PcKey::home, KEY_HOME, KEY_HOME, ext(119), ext(151)},
    {PcKey::end, KEY_END, KEY_END, ext(117), ext(159)},
    {PcKey::page_up, KEY_PGUP, KEY_PGUP, ext(132), ext(153)},
    {PcKey::page_down, KEY_PGDN, KEY_PGDN, ext(118), ext(161)},
    {PcKey::insert, ext(SCAN_INS), ext(SCAN_INS), ext(146), ext(162)},
    {PcKey::del, ext(SCAN_DEL), ext(SCAN_DEL), ext(147), ext(163)},
    {PcKey::f1, ext(59), ext(84), ext(94), ext(104)},
    {PcKey::f2, ext(60), ext(85), ext(95), ext(105)},
    {PcKey::f3, ext(61), ext(86), ext(96), ext(106)},
    {PcKey::f4, ext(62), ext(87), ext(97), ext(107)},
    {PcKey::f5, ext(63), ext(88), ext(98), ext(108)},
    {PcKey::f6, ext(64), ext(89), ext(99), ext(109)},
    {PcKey::f7, ext(65), ext(90), ext(100), ext(110)},
    {PcKey::f8, ext(66), ext(91), ext(101), ext(111)},
    {PcKey::f9, ext(67), ext(92), ext(102), ext(112)},
    {PcKey::f10, ext(68), ext(93), ext(103), ext(113)},
    {PcKey::f12, ext(SCAN_F12), ext(136), ext(138), ext(140)},
    {PcKey::enter, KEY_ENTER, KEY_ENTER, chr(10), NO_BIOS_KEY},
    {PcKey::escape, KEY_ESC, KEY_ESC, KEY_ESC, ext(1)},
    {PcKey::backspace, KEY_BACKSPACE, KEY_BACKSPACE, chr(127), ext(14)},
    {PcKey::tab, KEY_TAB, ext(SCAN_BACK_TAB), ext(148), ext(165)},
};
const int PC_KEY_COUNT = sizeof PC_KEY_CODES / sizeof PC_KEY_CODES[0];

BiosKey pc_key(PcKey key, PcModifiers modifiers) {
  const PcKeyCodes& codes = PC_KEY_CODES[static_cast<int>(key)];
  // One modifier wins when several are held: Alt before Ctrl before Shift, so Ctrl+Shift+Left
  // gives 115, as Ctrl+Left does.
  return modifiers.alt     ? codes.alt
         : modifiers.ctrl  ? codes.ctrl
         : modifiers.shift ? codes.shift
                           : codes.plain;
}

BiosKey alt_letter_key(char letter) {
  // Only lower-case letters pass, which also keeps the table index within 0-25.
  if (letter < 'a' || letter > 'z') return NO_BIOS_KEY;
  return ext(ALT_LETTER_CODES[letter - 'a']);
}

BiosKey alt_digit_key(char digit) {
  if (digit < '0' || digit > '9') return NO_BIOS_KEY;
  // The 0 key follows 9 in the code order: '1' gives 120, '9' gives 128 and '0' gives 129.
  if (digit == '0') return ext(ALT_DIGIT_FIRST + 9);
  return ext(static_cast<uint16_t>(ALT_DIGIT_FIRST + (digit - '1')));
}

BiosKey ctrl_letter_key(char letter) {
  if (letter < 'a' || letter > 'z') return NO_BIOS_KEY;
  // 'a' gives 1 and 'z' 26, so Ctrl+M yields 13, the same pair as Enter.
  return chr(static_cast<uint16_t>(letter - 'a' + 1));
}

// Appends to keys without clearing it. The bytes C3 89 become (3 << 6) | 9 = 0xC9, which is then
// looked up as É.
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
    // The terminating zero is no continuation byte, so a sequence cut off by the end of the text
    // stops here and is not read past.
    for (; i < length && (s[i] & 0xC0) == 0x80; ++i) {
      code_point = (code_point << 6) | (s[i] & 0x3F);
    }
    // Skips only the bytes accepted, so the byte that broke a sequence is decoded afresh as a
    // possible start.
    s += i;
    if (i < length) continue;  // cut short: drop it
    const int code = pc_code_of_unicode(code_point);
    // Characters the set lacks come back as -1 and add no key.
    if (code > 0) keys->push_back({false, static_cast<uint16_t>(code)});
  }
}

}  // namespace arkenta
