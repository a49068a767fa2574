/*
 * Checks how SDL key presses become PC keyboard codes along two paths. map_key_down turns a
 * keycode, a scancode and the modifiers into an action and a BiosKey, while map_text_input turns
 * UTF-8 text into character keys. The two have to divide the keyboard between them: a press whose
 * character arrives as text must be ignored on key down, or one press would give two keys.
 * text_input_wanted decides from the modifiers whether that text counts. The tests call these
 * functions directly, without a window or an event loop.
 */
#include "hosts/window/key_map.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "pc/key_codes.h"

namespace arkenta {
namespace {

TEST(KeyMap, KeysWithoutACharacterGiveTheirScanCodes) {
  struct Case {
    SDL_Keycode key;
    BiosKey bios;
  };
  // With true the code is a scan code, with false it is a character such as 13 for either Enter
  // key. F1 to F10 run on from 59 (F5 is 59 + 4 = 63, F10 is 59 + 9 = 68), but F12 lies outside
  // that run at 134.
  const Case cases[] = {
      {SDLK_UP, {true, 72}},      {SDLK_DOWN, {true, 80}},
      {SDLK_LEFT, {true, 75}},    {SDLK_RIGHT, {true, 77}},
      {SDLK_HOME, {true, 71}},    {SDLK_END, {true, 79}},
      {SDLK_PAGEUP, {true, 73}},  {SDLK_PAGEDOWN, {true, 81}},
      {SDLK_INSERT, {true, 82}},  {SDLK_DELETE, {true, 83}},
      {SDLK_F1, {true, 59}},      {SDLK_F5, {true, 63}},
      {SDLK_F10, {true, 68}},     {SDLK_F12, {true, 134}},
      {SDLK_RETURN, {false, 13}}, {SDLK_KP_ENTER, {false, 13}},
      {SDLK_ESCAPE, {false, 27}}, {SDLK_BACKSPACE, {false, 8}},
      {SDLK_TAB, {false, 9}},
  };
  for (const Case& c : cases) {
    // The unknown scancode makes the result rest on the keycode alone.
    const KeyDownResult r = map_key_down(c.key, SDL_SCANCODE_UNKNOWN, 0);
    EXPECT_EQ(r.action, KeyAction::queue) << SDL_GetKeyName(c.key);
    EXPECT_EQ(r.key, c.bios) << SDL_GetKeyName(c.key);
  }
  // Shift+Tab is the extended back-tab.
  EXPECT_EQ(map_key_down(SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT).key,
            (BiosKey{true, 15}));
}

TEST(KeyMap, TheTableHoldsEachKeyOnce) {
  std::set<SDL_Keycode> keys;
  for (int i = 0; i < KEY_DOWN_MAP_SIZE; ++i) {
    // insert reports false in second when the keycode is already in the set, so a repeated row
    // fails here.
    EXPECT_TRUE(keys.insert(KEY_DOWN_MAP[i].key).second);
  }
}

TEST(KeyMap, KeypadKeysAreTheirGreyTwinsOnlyWithNumLockOff) {
  const std::pair<SDL_Scancode, BiosKey> twins[] = {
      {SDL_SCANCODE_KP_8, KEY_UP},     {SDL_SCANCODE_KP_2, KEY_DOWN},
      {SDL_SCANCODE_KP_4, KEY_LEFT},   {SDL_SCANCODE_KP_6, KEY_RIGHT},
      {SDL_SCANCODE_KP_7, KEY_HOME},   {SDL_SCANCODE_KP_1, KEY_END},
      {SDL_SCANCODE_KP_9, KEY_PGUP},   {SDL_SCANCODE_KP_3, KEY_PGDN},
      {SDL_SCANCODE_KP_0, {true, 82}}, {SDL_SCANCODE_KP_PERIOD, {true, 83}},
  };
  for (const auto& [scancode, bios] : twins) {
    // The keypad cases need the real scancode as well as the keycode SDL derives from it.
    const SDL_Keycode key = SDL_GetKeyFromScancode(scancode);
    const KeyDownResult off = map_key_down(key, scancode, 0);
    EXPECT_EQ(off.action, KeyAction::queue);
    EXPECT_EQ(off.key, bios);
    // With NumLock on the digit comes as text input instead.
    EXPECT_EQ(map_key_down(key, scancode, KMOD_NUM).action, KeyAction::ignore);
  }
}

TEST(KeyMap, CtrlLettersGiveOneToTwentySixAndPlainLettersComeAsText) {
  // The code is the letter's place in the alphabet: z gives 122 - 97 + 1 = 26. Left and right Ctrl
  // count alike.
  EXPECT_EQ(map_key_down(SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL).key,
            (BiosKey{false, 1}));
  EXPECT_EQ(map_key_down(SDLK_b, SDL_SCANCODE_B, KMOD_RCTRL).key,
            (BiosKey{false, 2}));
  EXPECT_EQ(map_key_down(SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL).key,
            (BiosKey{false, 26}));
  EXPECT_EQ(map_key_down(SDLK_a, SDL_SCANCODE_A, 0).action, KeyAction::ignore);
  // Ctrl+Alt is AltGr on many layouts: its character comes as text.
  EXPECT_EQ(map_key_down(SDLK_q, SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_LALT).action,
            KeyAction::ignore);
}

TEST(KeyMap, CtrlAndAltCombinationsGiveTheirOwnCodesNotThePlainKeys) {
  struct Case {
    SDL_Keycode key;
    uint16_t modifiers;
    KeyAction action;
    BiosKey bios;
  };
  // Shift changes the function keys (F1 goes from 59 to 84) but leaves the cursor keys alone, so
  // Shift+Up is still 72.
  const Case cases[] = {
      // Alt+letter and Alt+digit are extended keys: Alt+Q must not choose
      // Quit in a menu.
      {SDLK_q, KMOD_LALT, KeyAction::queue, {true, 16}},
      {SDLK_a, KMOD_LALT, KeyAction::queue, {true, 30}},
      {SDLK_m, KMOD_LALT, KeyAction::queue, {true, 50}},
      {SDLK_1, KMOD_LALT, KeyAction::queue, {true, 120}},
      {SDLK_0, KMOD_LALT, KeyAction::queue, {true, 129}},
      // Modified cursor keys are not the plain ones.
      {SDLK_LEFT, KMOD_LCTRL, KeyAction::queue, {true, 115}},
      {SDLK_RIGHT, KMOD_RCTRL, KeyAction::queue, {true, 116}},
      {SDLK_DOWN, KMOD_LALT, KeyAction::queue, {true, 160}},
      {SDLK_HOME, KMOD_LCTRL, KeyAction::queue, {true, 119}},
      {SDLK_PAGEUP, KMOD_LCTRL, KeyAction::queue, {true, 132}},
      {SDLK_F1, KMOD_LSHIFT, KeyAction::queue, {true, 84}},
      {SDLK_F10, KMOD_LALT, KeyAction::queue, {true, 113}},
      // Ctrl+Enter is line feed, which chooses nothing.
      {SDLK_RETURN, KMOD_LCTRL, KeyAction::queue, {false, 10}},
      {SDLK_UP, KMOD_LSHIFT, KeyAction::queue, {true, 72}},
  };
  for (const Case& c : cases) {
    const KeyDownResult r =
        map_key_down(c.key, SDL_SCANCODE_UNKNOWN, c.modifiers);
    EXPECT_EQ(r.action, c.action) << SDL_GetKeyName(c.key);
    EXPECT_EQ(r.key, c.bios) << SDL_GetKeyName(c.key);
  }
  // A keypad twin keeps its modifier.
  EXPECT_EQ(map_key_down(SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_LCTRL).key,
            (BiosKey{true, 115}));
  // The text input of an Alt+letter is not a second key; AltGr text is.
  EXPECT_FALSE(text_input_wanted(KMOD_LALT));
  // Super+letter belongs to the desktop, not the plain letter.
  EXPECT_FALSE(text_input_wanted(KMOD_LGUI));
  // Shift held as well does not bring the text back.
  EXPECT_FALSE(text_input_wanted(KMOD_RGUI | KMOD_LSHIFT));
  // This agrees with map_key_down, which ignores Ctrl+Alt+Q: the character must come by one path,
  // not by both or neither.
  EXPECT_TRUE(text_input_wanted(KMOD_LCTRL | KMOD_LALT));
  EXPECT_TRUE(text_input_wanted(KMOD_RALT));
  EXPECT_TRUE(text_input_wanted(KMOD_LSHIFT));
}

TEST(KeyMap, TheHostKeepsFullscreenAndScreenshotKeys) {
  EXPECT_EQ(map_key_down(SDLK_F11, SDL_SCANCODE_F11, 0).action,
            KeyAction::toggle_fullscreen);
  // Enter depends on its modifier: 13 alone, 10 with Ctrl, and with Alt no key for the program but
  // a host action.
  EXPECT_EQ(map_key_down(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT).action,
            KeyAction::toggle_fullscreen);
  EXPECT_EQ(map_key_down(SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 0).action,
            KeyAction::screenshot);
}

TEST(KeyMap, TextInputGivesPcCharacterCodesAndDropsTheRest) {
  // One list collects the keys of all the calls, so map_text_input must append and leave earlier
  // keys in place.
  std::vector<BiosKey> keys;
  map_text_input("aZ 1", &keys);
  map_text_input("\xC3\xA9", &keys);           // e acute: 0x82
  map_text_input("\xE2\x82\xAC", &keys);       // euro: not in the set
  map_text_input("\xE2\x96\x88", &keys);       // full block: 0xDB
  // All four bytes of the emoji must be skipped as one character, or the ! would be lost or stray
  // codes would come before it.
  map_text_input("\xF0\x9F\x98\x80!", &keys);  // emoji dropped, ! kept
  // The byte C3 announces one more byte, but the string ends there; no key may come of it.
  map_text_input("\xC3", &keys);               // cut short
  const std::vector<BiosKey> want = {
      {false, 'a'},  {false, 'Z'},  {false, ' '}, {false, '1'},
      {false, 0x82}, {false, 0xDB}, {false, '!'},
  };
  EXPECT_EQ(keys.size(), want.size());
  // A wrong count does not end the test, so the shorter length keeps both indexes in range.
  for (size_t i = 0; i < std::min(keys.size(), want.size()); ++i) {
    EXPECT_EQ(keys[i], want[i]) << i;
  }
}

}  // namespace
}  // namespace arkenta
