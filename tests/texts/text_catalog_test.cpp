/*
 * Tests translated texts from the .po source to the menus: read_po_file reads a catalogue,
 * parse_plural_rule and plural_form choose a plural form, text and plural_text look words up, and
 * fill_text puts the values in. The InLanguage tests run in a catalogue linked into the test
 * program. The language in use outlives a single test, so a test that changes it must put English
 * back.
 */
#include "texts/text_catalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "shell/complete_edition.h"
#include "shell/menus.h"
#include "texts/catalog_tables.h"
#include "texts/plural_rule.h"
#include "texts/po_tool/po_file.h"

namespace arkenta {
// Declared outside the unnamed namespace, where the names would become local to this file; extern
// is needed because a const at namespace scope is otherwise internal.
extern const Catalogue TEST_CATALOGUES[];
extern const int TEST_CATALOGUES_COUNT;

namespace {

struct InLanguage : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(TEST_CATALOGUES_COUNT, 1);
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test looks up words in
    // the wrong language; TearDown still runs.
    ASSERT_TRUE(use_text_catalogue(TEST_CATALOGUES[0]));
  }
  void TearDown() override { set_text_language("en"); }
};

TEST_F(InLanguage, TheLookupReturnsTheCataloguesWords) {
  EXPECT_EQ(text_language(), "xx");
  EXPECT_STREQ(text("&Scores"), "P&unkte");
  // The escape \xBC stops at the r because r is no hex digit; a letter from a to f there would be
  // swallowed into it.
  EXPECT_STREQ(text("Hexahedron (cube)"), "Hexaeder (W\xC3\xBCrfel)");
  // Continued strings join, escapes are their characters.
  EXPECT_STREQ(text("Say \"{player}\"?\nYes."), "Sag \"{player}\"?\nJa.");
  // Untranslated, fuzzy and unknown messages show the English.
  EXPECT_STREQ(text("Practice"), "Practice");
  EXPECT_STREQ(text("Quit"), "Quit");
  EXPECT_STREQ(text("Not in any catalog"), "Not in any catalog");
}

TEST_F(InLanguage, PluralFormsFollowTheLanguagesRule) {
  const struct {
    long n;
    const char* shown;
  } cases[] = {{1, "1 Antwort"},   {2, "2 Antworty"},     {4, "4 Antworty"},
               {5, "5 Antwortow"}, {12, "12 Antwortow"},  {22, "22 Antworty"},
               {0, "0 Antwortow"}, {111, "111 Antwortow"}};
  // 12 and 22 both end in 2 but take different forms, so the last digit alone does not decide;
  // likewise 1 and 111. plural_text picks the form for n and leaves {count} for fill_text.
  for (const auto& c : cases)
    EXPECT_EQ(fill_text(plural_text("{count} answer", "{count} answers", c.n),
                        {{"count", std::to_string(c.n)}}),
              c.shown)
        << c.n;
}

// The complete edition's menus follow the catalogue: the translated item
// with its letter where the "&" stands, the letters of a menu all apart.
TEST_F(InLanguage, TheMenusTakeTheCataloguesItemsAndLetters) {
  const MenuTable& menus = complete_menus();
  EXPECT_STREQ(menus.labels[0][3], "Punkte");
  // The "&" of "P&unkte" is gone from the label, and the letter after it comes back in upper case.
  EXPECT_EQ(menu_item_letter(menus, 0, 3), 'U');  // P is Practice's
  EXPECT_STREQ(menus.labels[0][2], "Practice");   // untranslated
  // Letters are gathered afresh for each menu, so two menus may share one, but two items of the
  // same menu may not.
  for (int16_t m = 0; m < MENU_COUNT; ++m) {
    std::string letters;
    for (int16_t i = 0; i < menus.counts[m]; ++i) {
      const char letter = static_cast<char>(menu_item_letter(menus, m, i));
      EXPECT_EQ(letters.find(letter), std::string::npos)
          << "menu " << m << " item " << i << " shares " << letter;
      letters += letter;
    }
  }
  // Back in English, the menus are English again.
  set_text_language("en");
  EXPECT_STREQ(complete_menus().labels[0][3], "Scores");
}

TEST(Texts, EnglishIsTheSourceText) {
  ASSERT_TRUE(set_text_language("en"));
  const char* english = "&Scores";
  // This compares pointers, not characters: English hands back the very string it was given,
  // without a copy.
  EXPECT_EQ(text(english), english);
  EXPECT_STREQ(plural_text("{count} answer", "{count} answers", 1),
               "{count} answer");
  EXPECT_STREQ(plural_text("{count} answer", "{count} answers", 0),
               "{count} answers");
  EXPECT_STREQ(plural_text("{count} answer", "{count} answers", 2),
               "{count} answers");
  // No catalogue: English stays.
  EXPECT_FALSE(set_text_language("zz"));
  EXPECT_EQ(text_language(), "en");
}

TEST(Texts, PlaceholdersAreFilledByName) {
  EXPECT_EQ(fill_text("{player} took {count} of {all}",
                      {{"count", "3"}, {"player", "Ann"}, {"all", "10"}}),
            "Ann took 3 of 10");
  // A value is not read again for placeholders; one without a value shows.
  EXPECT_EQ(fill_text("{a} {b}", {{"a", "{b}"}}), "{b} {b}");
  // A brace that never closes is plain text.
  EXPECT_EQ(fill_text("{open", {}), "{open");
  EXPECT_EQ(fill_text("", {{"a", "x"}}), "");
}

TEST(PluralRule, TheCommonRulesGiveTheirForms) {
  const struct {
    const char* header;
    unsigned long n;
    int form;
  } cases[] = {
      {"nplurals=2; plural=(n != 1);", 0, 1},
      {"nplurals=2; plural=(n != 1);", 1, 0},
      {"nplurals=2; plural=n != 1;", 2, 1},
      {"nplurals=2; plural=(n > 1);", 0, 0},  // French
      {"nplurals=2; plural=(n > 1);", 1, 0},
      {"nplurals=2; plural=(n > 1);", 2, 1},
      {"nplurals=1; plural=0;", 5, 0},
      {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && "
       "(n%100<10 || n%100>=20) ? 1 : 2);",
       21, 0},
      {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && "
       "(n%100<10 || n%100>=20) ? 1 : 2);",
       13, 2},
      {"nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;", 3, 1},
      {"nplurals=2; plural=!(n == 1);", 1, 0},
      // A rule giving a form past nplurals gives the first.
      {"nplurals=2; plural=n;", 7, 0},
  };
  // Traced for the long three-form rule: 21 ends in 1 and 21 % 100 is not 11, so form 0; 13 ends
  // in 3, but 13 % 100 is neither below 10 nor from 20 up, so form 2. With nplurals=2 and
  // plural=n, 7 is out of range and becomes 0.
  for (const auto& c : cases) {
    PluralRule rule;
    std::string error;
    ASSERT_TRUE(parse_plural_rule(c.header, &rule, &error)) << error;
    EXPECT_EQ(plural_form(rule, c.n), c.form) << c.header << " n=" << c.n;
  }
}

TEST(PluralRule, ABadHeaderIsRefusedWithAReason) {
  // In order: no plural, no nplurals, an unclosed parenthesis, a ? without its colon, a lone !, no
  // forms at all, and a variable other than n.
  const char* headers[] = {"nplurals=2;",
                           "plural=(n != 1);",
                           "nplurals=2; plural=(n != 1;",
                           "nplurals=2; plural=n ? 1;",
                           "nplurals=2; plural=n ! 1;",
                           "nplurals=0; plural=0;",
                           "nplurals=2; plural=x;"};
  for (const char* h : headers) {
    PluralRule rule;
    std::string error;
    EXPECT_FALSE(parse_plural_rule(h, &rule, &error)) << h;
    EXPECT_FALSE(error.empty()) << h;
  }
}

TEST(PoFile, ABrokenCatalogueIsRefusedWithItsLine) {
  const std::string dir = ARKENTA_TEXTS_TEST_DIR;
  PoFile po;
  std::string error;
  ASSERT_TRUE(read_po_file(dir + "/xx.po", &po, &error)) << error;
  EXPECT_EQ(po.language, "xx");
  EXPECT_EQ(po.messages.size(), 4u);  // neither the fuzzy nor the empty one

  EXPECT_FALSE(read_po_file(dir + "/broken.po", &po, &error));
  EXPECT_NE(error.find("broken.po:9:"), std::string::npos) << error;
  EXPECT_FALSE(read_po_file(dir + "/missing.po", &po, &error));
  EXPECT_NE(error.find("missing.po"), std::string::npos) << error;
}

// The page's own texts stay out of the program's catalog; a text the
// program shows as well stays in.
TEST(PoFile, ThePagesOwnTextsAreLeftOut) {
  const std::string path = ::testing::TempDir() + "/page.po";
  std::ofstream(path)
      << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
      << "#: src/page/page_texts.js README.md\n"
      << "msgid \"Full screen\"\nmsgstr \"Vollbild\"\n\n"
      << "#: tools/web/make_page.mjs\n"
      << "msgid \"Keys\"\nmsgstr \"Tasten\"\n\n"
      << "#: src/page/page_texts.js\n#: src/shell/menus.cpp\n"
      << "msgid \"Quiz\"\nmsgstr \"Test\"\n";
  PoFile po;
  std::string error;
  ASSERT_TRUE(read_po_file(path, &po, &error)) << error;
  // Of the four entries the header with its empty msgid does not count, and two name only page
  // sources; Quiz also comes from src/shell. The ASSERT guards the index below.
  ASSERT_EQ(po.messages.size(), 1u);
  EXPECT_EQ(po.messages[0].english, "Quiz");
}

}  // namespace
}  // namespace arkenta
