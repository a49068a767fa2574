// The page's keys against the window's: the same presses must give the
// program the same keys, whichever host runs it.
#include "hosts/web/dom_key_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/window/key_map.h"

namespace arkenta {
namespace {

// One physical press described twice, as the browser reports it and as SDL does, so that both key
// maps can be given the same press. The character in dom_key and sdl_text depends on Shift, so
// presses() builds the list for one Shift state at a time.
struct Press {
  std::string dom_key;   // KeyboardEvent.key with these modifiers
  std::string dom_code;  // KeyboardEvent.code
  SDL_Keycode sdl_key;
  SDL_Scancode sdl_scancode;
  std::string sdl_text;  // the window's text input for it, if any
};

// Both fields must describe the same held keys, or the test would compare two different presses.
struct Modifiers {
  const char* name;
  uint16_t sdl;
  DomModifiers dom;
};

// The designated initialisers must follow the member order of DomModifiers, which is why shift
// stands before ctrl in the last row.
const Modifiers MODIFIERS[] = {
    {"none", 0, {}},
    {"Shift", KMOD_LSHIFT, {.shift = true}},
    {"Ctrl", KMOD_LCTRL, {.ctrl = true}},
    {"Alt", KMOD_LALT, {.alt = true}},
    {"Ctrl+Shift", KMOD_LCTRL | KMOD_LSHIFT, {.shift = true, .ctrl = true}},
};

// What the window gives the program for a press: its key-down key, or the
// characters of its text input.
std::vector<BiosKey> window_keys(const Press& p, uint16_t modifiers,
                                 KeyAction* action) {
  // The window learns of a press in up to two steps, a key-down and then text input; this plays
  // both, the key-down first.
  const KeyDownResult r = map_key_down(p.sdl_key, p.sdl_scancode, modifiers);
  *action = r.action;
  std::vector<BiosKey> keys;
  if (r.action == KeyAction::queue) keys.push_back(r.key);
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  // Text counts only where the key-down was ignored, so a key already queued is not added again as
  // a character. With Ctrl held no text is taken at all: the press for Q still lists "q" as its
  // text then, and that must not reach the program as a typed letter.
  if (r.action == KeyAction::ignore && !ctrl && text_input_wanted(modifiers)) {
    map_text_input(p.sdl_text.c_str(), &keys);
  }
  return keys;
}

// The page has no separate text step: map_dom_key_down gets the character and the physical key
// together and answers with one key at most. A key that is queued and also passed on to the
// browser counts like a queued one, since the program receives it either way.
std::vector<BiosKey> page_keys(const Press& p, DomModifiers modifiers,
                               DomKeyAction* action) {
  const DomKeyDown r = map_dom_key_down(p.dom_key, p.dom_code, modifiers);
  *action = r.action;
  std::vector<BiosKey> keys;
  if (r.action == DomKeyAction::queue ||
      r.action == DomKeyAction::queue_and_pass) {
    keys.push_back(r.key);
  }
  return keys;
}

// Only Shift changes the characters listed here. With Ctrl or Alt held the same entries are used,
// so dom_key stays the plain character and the maps have to apply the modifier themselves.
std::vector<Press> presses(bool shift) {
  std::vector<Press> all = {
      {"ArrowUp", "ArrowUp", SDLK_UP, SDL_SCANCODE_UP, ""},
      {"ArrowDown", "ArrowDown", SDLK_DOWN, SDL_SCANCODE_DOWN, ""},
      {"ArrowLeft", "ArrowLeft", SDLK_LEFT, SDL_SCANCODE_LEFT, ""},
      {"ArrowRight", "ArrowRight", SDLK_RIGHT, SDL_SCANCODE_RIGHT, ""},
      {"Home", "Home", SDLK_HOME, SDL_SCANCODE_HOME, ""},
      {"End", "End", SDLK_END, SDL_SCANCODE_END, ""},
      {"PageUp", "PageUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, ""},
      {"PageDown", "PageDown", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, ""},
      {"Insert", "Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, ""},
      {"Delete", "Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, ""},
      {"Enter", "Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, ""},
      {"Enter", "NumpadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, ""},
      {"Escape", "Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, ""},
      {"Backspace", "Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, ""},
      {"Tab", "Tab", SDLK_TAB, SDL_SCANCODE_TAB, ""},
      {"F11", "F11", SDLK_F11, SDL_SCANCODE_F11, ""},
      {"F12", "F12", SDLK_F12, SDL_SCANCODE_F12, ""},
      {"PrintScreen", "PrintScreen", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN,
       ""},
      // The keypad with NumLock off: the browser names the grey twin.
      {"ArrowUp", "Numpad8", SDLK_KP_8, SDL_SCANCODE_KP_8, ""},
      {"PageDown", "Numpad3", SDLK_KP_3, SDL_SCANCODE_KP_3, ""},
      {shift ? "!" : "1", "Digit1", SDLK_1, SDL_SCANCODE_1, shift ? "!" : "1"},
      {shift ? ")" : "0", "Digit0", SDLK_0, SDL_SCANCODE_0, shift ? ")" : "0"},
      {" ", "Space", SDLK_SPACE, SDL_SCANCODE_SPACE, " "},
      {shift ? "?" : "/", "Slash", SDLK_SLASH, SDL_SCANCODE_SLASH,
       shift ? "?" : "/"},
  };
  // SDL numbers F1 to F10 without gaps, in key codes and scancodes alike: i = 10 gives SDLK_F1 +
  // 9, which is SDLK_F10. F11 and F12 are in the table above.
  for (int i = 1; i <= 10; ++i) {
    const std::string name = "F" + std::to_string(i);
    all.push_back({name, name, SDLK_F1 + i - 1,
                   static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i - 1), ""});
  }
  // SDL's key code for a letter is its small ASCII letter even with Shift, while the typed text
  // changes. For c = 'c' with Shift: typed "C", code "KeyC", key code 'c', scancode SDL_SCANCODE_A
  // + 2.
  for (char c = 'a'; c <= 'z'; ++c) {
    const std::string typed(1, shift ? static_cast<char>(c - 'a' + 'A') : c);
    all.push_back({typed, std::string("Key") + static_cast<char>(c - 'a' + 'A'),
                   static_cast<SDL_Keycode>(c),
                   static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a')),
                   typed});
  }
  return all;
}

TEST(DomKeyMap, EveryPressGivesTheKeysTheWindowGives) {
  for (const Modifiers& m : MODIFIERS) {
    for (const Press& p : presses(m.dom.shift)) {
      KeyAction window_action;
      DomKeyAction page_action;
      const std::vector<BiosKey> want = window_keys(p, m.sdl, &window_action);
      const std::vector<BiosKey> got = page_keys(p, m.dom, &page_action);
      // An ASSERT, since got[0] below exists only if both lists have the same length; a mismatch
      // ends the whole test. page_keys gives one key at most, so with equal lengths comparing the
      // first key compares everything.
      ASSERT_EQ(got.size(), want.size())
          << m.name << "+" << p.dom_key << " (" << p.dom_code << ")";
      if (!want.empty()) {
        EXPECT_EQ(got[0], want[0])
            << m.name << "+" << p.dom_key << ": got " << got[0].extended << "/"
            << got[0].code << ", want " << want[0].extended << "/"
            << want[0].code;
      }
      // The two hosts have different action types, so what is compared is whether both or neither
      // ask for full screen, and below it the same for a screenshot.
      EXPECT_EQ(window_action == KeyAction::toggle_fullscreen,
                page_action == DomKeyAction::toggle_fullscreen)
          << m.name << "+" << p.dom_key;
      EXPECT_EQ(window_action == KeyAction::screenshot,
                page_action == DomKeyAction::screenshot)
          << m.name << "+" << p.dom_key;
    }
  }
}

TEST(DomKeyMap, TheProgramsKeysStayInThePageAndTheBrowsersKeysWork) {
  // Here the page's map is checked alone, against fixed answers. bios holds the extended flag and
  // the code: {true, 80} is extended key 80, {false, 32} is character 32. It stays empty in the
  // rows that expect pass.
  struct Case {
    const char* key;
    const char* code;
    DomModifiers modifiers;
    DomKeyAction action;
    BiosKey bios;
  };
  // Ctrl with a letter gives the letter's place in the alphabet: r is 18 and w is 23. With
  // alt_graph set the typed character wins over Ctrl and Alt, so the Q key gives '@'.
  const Case cases[] = {
      // Keys that would scroll the page or move the focus elsewhere.
      {"ArrowDown", "ArrowDown", {}, DomKeyAction::queue, {true, 80}},
      {"PageDown", "PageDown", {}, DomKeyAction::queue, {true, 81}},
      {" ", "Space", {}, DomKeyAction::queue, {false, 32}},
      {"Backspace", "Backspace", {}, DomKeyAction::queue, {false, 8}},
      {"q", "KeyQ", {}, DomKeyAction::queue, {false, 'q'}},
      // The browser's shortcuts: the program still sees what a PC gives.
      {"r", "KeyR", {.ctrl = true}, DomKeyAction::queue_and_pass, {false, 18}},
      {"w", "KeyW", {.ctrl = true}, DomKeyAction::queue_and_pass, {false, 23}},
      {"F5", "F5", {}, DomKeyAction::queue_and_pass, {true, 63}},
      {"F12", "F12", {}, DomKeyAction::queue_and_pass, {true, 134}},
      {"ArrowLeft",
       "ArrowLeft",
       {.alt = true},
       DomKeyAction::queue_and_pass,
       {true, 155}},
      {"Tab", "Tab", {}, DomKeyAction::queue_and_pass, {false, 9}},
      {"r", "KeyR", {.meta = true}, DomKeyAction::pass, {}},
      // Alt turns the character into another one on some systems: the
      // physical key decides.
      {"\xC2\xAE",
       "KeyR",
       {.alt = true},
       DomKeyAction::queue_and_pass,
       {true, 19}},
      // AltGr (Ctrl+Alt on some systems) types a character.
      {"@",
       "KeyQ",
       {.ctrl = true, .alt = true, .alt_graph = true},
       DomKeyAction::queue,
       {false, '@'}},
      // Characters beyond ASCII in the PC set, and those not in it.
      {"\xC3\xA9", "Digit2", {}, DomKeyAction::queue, {false, 0x82}},
      {"\xE2\x82\xAC", "KeyE", {}, DomKeyAction::pass, {}},
      // Names that are no key of the PC.
      {"Shift", "ShiftLeft", {.shift = true}, DomKeyAction::pass, {}},
      {"Dead", "BracketLeft", {}, DomKeyAction::pass, {}},
      {"Unidentified", "", {}, DomKeyAction::pass, {}},
      {"", "", {}, DomKeyAction::pass, {}},
  };
  for (const Case& c : cases) {
    const DomKeyDown r = map_dom_key_down(c.key, c.code, c.modifiers);
    EXPECT_EQ(r.action, c.action) << c.key;
    // The key is compared only where one is queued; for the other actions r.key has no expected
    // value.
    if (c.action == DomKeyAction::queue ||
        c.action == DomKeyAction::queue_and_pass) {
      EXPECT_EQ(r.key, c.bios) << c.key << ": got " << r.key.code;
    }
  }
}

}  // namespace
}  // namespace arkenta
