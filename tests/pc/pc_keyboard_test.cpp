/*
 * Walks the key table row by row, then checks pc_key under combined modifiers and the letter and
 * digit helpers inside and just outside their ranges. Expected keys are pairs of an extended flag
 * and a code; NO_BIOS_KEY means the combination gives none.
 */
#include "pc/pc_keyboard.h"

#include <gtest/gtest.h>

#include <set>

#include "pc/key_codes.h"

namespace arkenta {
namespace {

TEST(PcKeyboard, TheTableHasOneRowPerKeyInOrderAndNoExtendedCodeTwice) {
  std::set<uint16_t> extended_codes;
  for (int i = 0; i < PC_KEY_COUNT; ++i) {
    // A key's enum value must be its row's index.
    EXPECT_EQ(static_cast<int>(PC_KEY_CODES[i].key), i);
    // No two keys, alone or with a modifier, give the same extended code.
    for (BiosKey k :
         {PC_KEY_CODES[i].plain, PC_KEY_CODES[i].ctrl, PC_KEY_CODES[i].alt}) {
      if (k.extended) {
        EXPECT_TRUE(extended_codes.insert(k.code).second) << k.code;
      }
    }
  }
  EXPECT_EQ(PC_KEY_COUNT, static_cast<int>(PcKey::tab) + 1);
}

TEST(PcKeyboard, AltWinsOverCtrlAndCtrlOverShift) {
  EXPECT_EQ(pc_key(PcKey::tab, {}), KEY_TAB);
  EXPECT_EQ(pc_key(PcKey::tab, {.shift = true}), (BiosKey{true, 15}));
  EXPECT_EQ(pc_key(PcKey::tab, {.shift = true, .ctrl = true}),
            (BiosKey{true, 148}));
  EXPECT_EQ(pc_key(PcKey::tab, {.ctrl = true, .alt = true}),
            (BiosKey{true, 165}));
  // Alt with no code of its own gives no key; it does not fall back to plain Enter.
  EXPECT_EQ(pc_key(PcKey::enter, {.alt = true}), NO_BIOS_KEY);
}

TEST(PcKeyboard, LetterAndDigitCombinations) {
  EXPECT_EQ(alt_letter_key('q'), (BiosKey{true, 16}));
  EXPECT_EQ(alt_letter_key('z'), (BiosKey{true, 44}));
  EXPECT_EQ(alt_digit_key('1'), (BiosKey{true, 120}));
  EXPECT_EQ(alt_digit_key('0'), (BiosKey{true, 129}));
  EXPECT_EQ(ctrl_letter_key('a'), (BiosKey{false, 1}));
  EXPECT_EQ(ctrl_letter_key('z'), (BiosKey{false, 26}));
  // '@' and '[' lie on either side of the capitals, '{' just after 'z'; capitals are refused too,
  // so callers pass lower case.
  for (char c : {'A', '@', '[', '{'}) {
    EXPECT_EQ(alt_letter_key(c), NO_BIOS_KEY) << c;
    EXPECT_EQ(ctrl_letter_key(c), NO_BIOS_KEY) << c;
  }
  EXPECT_EQ(alt_digit_key('/'), NO_BIOS_KEY);
}

}  // namespace
}  // namespace arkenta
