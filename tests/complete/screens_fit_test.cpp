// Every screen of the complete edition in every language: sessions that
// open each menu and show About, Instructions, the player box, the
// Language box, Practice with its bar and the reason for a wrong answer, a
// quiz with its bar, its end box and the review, Scores empty and full, and
// the bar and boxes that say results were not saved. Each text is checked
// as it is drawn, against the pixels under it: it stays on the screen, and
// what it covers is one field of one colour (the box's, the bar's, the
// page's), so a text that runs over a frame, the divider, the panel or
// another text fails, and so does one that draw_text would cut at the
// screen's edge. A catalogue made too long on purpose must fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "complete/complete_session.h"
#include "display/display_model.h"
#include "display/pc_text.h"
#include "display/text_and_save_areas.h"
#include "shell/complete_edition.h"
#include "shell/language_box.h"
#include "support/temp_folder.h"
#include "texts/catalog_tables.h"
#include "texts/language_choice.h"
#include "texts/po_tool/po_file.h"
#include "texts/text_catalog.h"

namespace arkenta {
extern const Catalogue TEST_CATALOGUES[];
extern const int TEST_CATALOGUES_COUNT;

namespace {

using namespace complete_test;

std::set<std::string>* faults = nullptr;
std::set<std::string> drawn;  // every text drawn, in UTF-8

void fault(const char* text, int16_t column, int16_t row, const char* what) {
  faults->insert("\"" + utf8_of_pc_text(text) + "\" at column " +
                 std::to_string(column) + ", row " + std::to_string(row) +
                 ": " + what);
}

// Called with each text before it is drawn.
void check_text(const char* text, int16_t column, int16_t row, int16_t colour) {
  const int length = static_cast<int>(std::strlen(text));
  if (length == 0) return;
  drawn.insert(utf8_of_pc_text(text));
  if (column < 0 || column + length > SCREEN_WIDTH / 8 || row < 0 ||
      row + FONT_HEIGHT > SCREEN_HEIGHT) {
    fault(text, column, row, "leaves the screen");
    return;
  }
  // Pixels off the glyphs: all one colour, the field the text stands on.
  // Pixels of the glyphs: that colour or the ink (the same text drawn again
  // at its place).
  const uint8_t* page = page_pixels(draw_page);
  int field = -1;
  for (int pass = 0; pass < 2; ++pass)
    for (int k = 0; k < length; ++k) {
      const uint8_t* glyph =
          BIOS_FONT + static_cast<unsigned char>(text[k]) * FONT_HEIGHT;
      for (int y = 0; y < FONT_HEIGHT; ++y)
        for (int b = 0; b < 8; ++b) {
          const bool ink = (glyph[y] >> (7 - b)) & 1;
          const uint8_t under =
              page[(row + y) * SCREEN_WIDTH + 8 * (column + k) + b];
          if (pass == 0 && !ink) {
            if (field < 0) field = under;
            if (under != field)
              return fault(text, column, row,
                           "runs over a frame, a line or another text");
          }
          if (pass == 1 && ink && field >= 0 && under != field &&
              under != (colour & 0x0F))
            return fault(text, column, row, "runs over another text");
        }
    }
}

// A tap on the middle and on the last character of each item's label
// chooses that item, however long the labels are.
void check_menu_taps() {
  const MenuTable& menus = complete_menus();
  for (int16_t m = 0; m < MENU_COUNT; ++m) {
    const int16_t c = menu_columns[m];
    for (int16_t i = 0; i < menus.counts[m]; ++i) {
      const int length = static_cast<int>(std::strlen(menus.labels[m][i]));
      for (int at : {length / 2, length - 1}) {
        TapScene scene;
        scene.screen = TAP_SCREEN_MENU;
        scene.menus = &menus;
        scene.menu = m;
        scene.item = 0;
        const TapKeys keys = keys_for_tap(scene, 8 * (c + at) + 4, 14 * i + 27);
        int item = 0;
        bool chosen = false;
        for (int k = 0; k < keys.count; ++k) {
          if (keys.keys[k] == KEY_DOWN) item = (item + 1) % menus.counts[m];
          if (keys.keys[k] == KEY_UP)
            item = (item + menus.counts[m] - 1) % menus.counts[m];
          chosen = keys.keys[k] == KEY_ENTER;
        }
        if (!chosen || item != i)
          fault(menus.labels[m][i], c, static_cast<int16_t>(14 * i + 20),
                "a tap on it does not choose it");
      }
    }
  }
}

// No letter of a translation becomes "?" on the screen.
void check_letters(const std::string& language) {
  for (int i = 0; i < text_catalogue_count(); ++i) {
    const Catalogue& c = text_catalogue(i);
    if (language != c.language) continue;
    for (int m = 0; m < c.message_count; ++m)
      for (int f = 0; f < c.messages[m].form_count; ++f) {
        // Line ends split a text into lines; they are not drawn.
        std::string form = c.messages[m].forms[f];
        form.erase(std::remove(form.begin(), form.end(), '\n'), form.end());
        const std::string shown = pc_text_of_utf8(form);
        if (std::count(shown.begin(), shown.end(), '?') !=
            std::count(form.begin(), form.end(), '?'))
          faults->insert("\"" + form + "\": a letter the font lacks");
      }
  }
}

// No text the catalogue translates is drawn in English (whole lines
// without placeholders or menu letters, as they stand in the catalogue).
void check_no_english_left(const std::string& language) {
  for (int i = 0; i < text_catalogue_count(); ++i) {
    const Catalogue& c = text_catalogue(i);
    if (language != c.language) continue;
    for (int m = 0; m < c.message_count; ++m) {
      const CatalogueMessage& message = c.messages[m];
      const std::string english = message.english;
      // The default player's name is a name, not a word of the program.
      if (message.form_count < 1 || english == message.forms[0] ||
          english == DEFAULT_PLAYER ||
          english.find_first_of("{&\n") != std::string::npos)
        continue;
      if (drawn.count(english))
        faults->insert("\"" + english + "\" is drawn in English");
    }
  }
}

// Taps on a menu's title and then on its item `item`.
void choose(CompleteSession& s, int16_t menu, int16_t item) {
  s.tap_if_any(static_cast<int16_t>(8 * menu_columns[menu] + 4), 8);
  s.tap(static_cast<int16_t>(8 * menu_columns[menu] + 20),
        static_cast<int16_t>(14 * item + 27));
}
constexpr int16_t CONTROL = 0, OBJECT = 1, LEVEL = 2, QUIZ = 3;
constexpr int16_t ABOUT = 0, INSTRUCTIONS = 1, PRACTICE = 2, SCORES = 3,
                  PLAYER = 4, LANGUAGE = 5, QUIT = 6;

void every_screen(CompleteSession& s) {
  const BiosKey any = char_key(' ');
  choose(s, CONTROL, ABOUT);
  s.keys({any});
  choose(s, CONTROL, INSTRUCTIONS);
  s.keys({any});
  choose(s, CONTROL, SCORES);
  s.keys({any});
  choose(s, OBJECT, 1);  // a check mark, then Easy, Medium, Difficult
  s.tap_if_any(static_cast<int16_t>(8 * menu_columns[OBJECT] + 4), 8);
  s.keys({KEY_ESC});
  choose(s, LEVEL, 3);
  choose(s, CONTROL, PRACTICE);
  s.answers({false, true, true, false, true});
  s.leave();
  choose(s, CONTROL, SCORES);
  s.keys({any});
  choose(s, QUIZ, 0);
  s.answers({true, false, true, true, false, true, true, true, true, false});
  s.keys({char_key('r'), any, any, any});  // the review of the three missed
  choose(s, CONTROL, SCORES);
  s.keys({any});
  choose(s, CONTROL, PLAYER);  // the session answers it with Enter
  choose(s, CONTROL, LANGUAGE);
  s.keys({KEY_ESC});
  choose(s, CONTROL, QUIT);
}

// Results that cannot be saved: the bar's label, the Scores line and the
// box at Quit.
void unsaved(CompleteSession& s) {
  choose(s, CONTROL, PRACTICE);
  s.answers({true});
  s.leave();
  choose(s, CONTROL, SCORES);
  s.keys({char_key(' ')});
  choose(s, CONTROL, QUIT);
  s.keys({char_key(' ')});
}

// Every fault of every screen in the language of `code`.
std::set<std::string> faults_in(const std::string& code) {
  std::set<std::string> found;
  faults = &found;
  drawn.clear();
  check_letters(code);
  for (auto script : {every_screen, unsaved}) {
    const TempFolder temp{"fit", TempFolder::Enter::NO};
    const fs::path folder = temp.path() / "data";
    if (script == unsaved) fs::create_directories(folder / "results.lock");
    setenv("LC_ALL", code.c_str(), 1);
    CompleteSession s(folder);
    script(s);
    watch_drawn_texts(check_text);
    int status = 1;
    try {
      status = s.run();
    } catch (const std::exception& e) {
      // The session's script went wrong: the output is captured still.
      ::testing::internal::GetCapturedStdout();
      ::testing::internal::GetCapturedStderr();
      found.insert(std::string("the session's script: ") + e.what());
    }
    watch_drawn_texts(nullptr);
    setenv("LC_ALL", "C.UTF-8", 1);
    if (status != 0)
      found.insert("the session ended with " + std::to_string(status) + ": " +
                   s.err);
  }
  check_no_english_left(code);
  EXPECT_TRUE(set_text_language(code));
  check_menu_taps();
  set_text_language("en");
  faults = nullptr;
  return found;
}

TEST(ScreensFit, EveryScreenFitsInEveryLanguage) {
  ASSERT_EQ(TEST_CATALOGUES_COUNT, 1);
  add_text_catalogue(TEST_CATALOGUES[0]);  // xx, three plural forms
  for (const std::string& code : text_languages()) {
    SCOPED_TRACE("language " + code);
    for (const std::string& f : faults_in(code)) ADD_FAILURE() << f;
  }
  forget_text_catalogue("xx");
}

// Each translation longer by half, in words added to each of its lines:
// the test above must see it.
TEST(ScreensFit, ACatalogueTooLongFails) {
  PoFile po;
  std::string error;
  ASSERT_TRUE(read_po_file(ARKENTA_PO_DIR "/de.po", &po, &error)) << error;
  std::vector<std::vector<std::string>> forms;
  for (const PoMessage& m : po.messages) {
    std::vector<std::string> long_forms;
    for (const std::string* english : {&m.english, &m.english_plural}) {
      if (english->empty()) continue;
      std::string lengthened;
      size_t start = 0;
      while (start <= english->size()) {
        size_t end = english->find('\n', start);
        if (end == std::string::npos) end = english->size();
        const std::string line = english->substr(start, end - start);
        lengthened += line + std::string(line.size() / 2 + 2, '~');
        if (end < english->size()) lengthened += '\n';
        start = end + 1;
      }
      long_forms.push_back(lengthened);
    }
    if (m.has_plural) long_forms.resize(2, long_forms.back());
    forms.push_back(long_forms);
  }
  std::vector<std::vector<const char*>> form_pointers;
  std::vector<CatalogueMessage> messages;
  for (size_t i = 0; i < po.messages.size(); ++i) {
    form_pointers.emplace_back();
    for (const std::string& f : forms[i])
      form_pointers.back().push_back(f.c_str());
  }
  for (size_t i = 0; i < po.messages.size(); ++i)
    messages.push_back(
        {po.messages[i].english.c_str(),
         po.messages[i].has_plural ? po.messages[i].english_plural.c_str()
                                   : nullptr,
         form_pointers[i].data(), static_cast<int>(form_pointers[i].size())});
  const Catalogue too_long = {"zz", "nplurals=2; plural=(n != 1);",
                              messages.data(),
                              static_cast<int>(messages.size())};
  add_text_catalogue(too_long);
  const std::set<std::string> found = faults_in("zz");
  forget_text_catalogue("zz");
  EXPECT_GT(found.size(), 10u);
  // The menus, the boxes and the pages each have theirs.
  const auto said = [&](const char* words) {
    for (const std::string& f : found)
      if (f.find(words) != std::string::npos) return true;
    return false;
  };
  const char* const seen[] = {
      "\"About Arkenta~",                // a menu item, and a tap on it
      "Press any key to continue ...~",  // About and the boxes
      "will be presented with",          // Instructions
      "Type a name, then press",         // the player box
      "Question 1 of 10, 0 right~",      // the quiz's bar
      "Quiz Level 1 complete.~",         // its end box
      "Best~~~~   Thinking time",        // Scores
  };
  for (const char* words : seen) EXPECT_TRUE(said(words)) << words;
}

}  // namespace
}  // namespace arkenta
