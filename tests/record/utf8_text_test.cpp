// Names in UTF-8 folded to one case, and a file's text quoted in a message.
#include "record/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace arkenta {
namespace {

TEST(Utf8Text, NamesFoldToOneCase) {
  struct Case {
    const char *name, *folded;
  };
  const Case cases[] = {
      {"Ben", "ben"},
      {"ZOË", "zoë"},
      {"ÀÉÎÕÜ Ÿ Þ", "àéîõü ÿ þ"},
      {"× ÷ ß", "× ÷ ß"},            // no case
      {"ŁUKASZ ĆMA", "łukasz ćma"},  // Latin Extended-A
      {"İ", "i"},
      {"ǄǅǆǇ", "ǆǆǆǉ"},
      {"ΣΟΦΊΑ", "σοφία"},
      {"ПЁТР", "пётр"},
      {"123 !?", "123 !?"},
      {"\xed\xa0\x80", "\xed\xa0\x80"},  // no UTF-8: as it is
  };
  for (const Case& c : cases) EXPECT_EQ(fold_case(c.name), c.folded) << c.name;
}

TEST(Utf8Text, QuotedTextIsShortAndHasNoControlBytes) {
  struct Case {
    std::string text, quoted;
  };
  const Case cases[] = {
      {"arkenta results 3", "arkenta results 3"},
      {"bell\a escape\x1b[31m", "bell? escape?[31m"},
      {"C1 \xc2\x9b and DEL \x7f", "C1 ? and DEL ?"},
      {"no UTF-8 \xff\xfe.", "no UTF-8 ??."},
      {std::string(60, 'x'), std::string(60, 'x')},
      {std::string(61, 'x'), std::string(60, 'x') + "..."},
      // Cut by characters, never inside one.
      {std::string(30, 'x') + std::string(15, 'e') + "ëëëëëëëëëëëëëëëëëëëë",
       std::string(30, 'x') + std::string(15, 'e') + "ëëëëëëëëëëëëëëë..."},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(excerpt_for_message(c.text), c.quoted) << c.text;
  EXPECT_EQ(excerpt_for_message(std::string(8 << 20, 'y'), 5), "yyyyy...");
}

TEST(Utf8Text, Lengths) {
  EXPECT_EQ(utf8_length("Zoë"), 3);
  EXPECT_EQ(utf8_length("\xf4\x8f\xbf\xbf"), 1);  // U+10FFFF
  EXPECT_EQ(utf8_length("\xf4\x90\x80\x80"), -1);
  EXPECT_EQ(utf8_length("\xed\x9f\xbf"), 1);  // U+D7FF
  EXPECT_EQ(utf8_length("\xed\xa0\x80"), -1);
  EXPECT_EQ(utf8_length("\xe0\x80\xaf"), -1);
  EXPECT_EQ(utf8_length("\xe0\xa0\x80"), 1);  // U+0800
}

}  // namespace
}  // namespace arkenta
