/*
 * Checks the two steps of choosing a language with tables of cases: wanted_languages turns four
 * locale settings into an ordered list of wishes, and best_text_language picks the first wish that
 * an available language meets, or "en" when none does. The last test runs the second step on the
 * program's own list.
 */
#include "texts/language_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arkenta {
namespace {

using Wanted = std::vector<std::string>;

// The first non-empty one of lc_all, lc_messages and lang is the locale. Where that is C, POSIX or
// C.UTF-8, or none is set, the list is empty whatever language says. Otherwise language is split
// at its colons and empty pieces are dropped, so "fr_CA:fr::es" puts three entries before the
// locale.
TEST(LanguageChoice, TheLocaleOfMessagesFollowsTheCLibrarysOrder) {
  const struct {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    const char* language;
    Wanted wanted;
  } cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", nullptr, {"de_DE.UTF-8"}},
      {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", nullptr, {"fr_FR.UTF-8"}},
      {"es_ES.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", nullptr, {"es_ES.UTF-8"}},
      // An empty variable counts as not set.
      {"", "", "de_DE.UTF-8", "", {"de_DE.UTF-8"}},
      // LANGUAGE's list comes first, but only beside a real locale.
      {nullptr,
       nullptr,
       "de_DE.UTF-8",
       "fr_CA:fr::es",
       {"fr_CA", "fr", "es", "de_DE.UTF-8"}},
      {nullptr, nullptr, "C", "fr", {}},
      {"POSIX", nullptr, "de_DE.UTF-8", "fr", {}},
      {nullptr, nullptr, "C.UTF-8", nullptr, {}},
      {nullptr, nullptr, nullptr, "fr", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(wanted_languages(c.lc_all, c.lc_messages, c.lang, c.language),
              c.wanted)
        << (c.lang ? c.lang : "-") << " " << (c.language ? c.language : "-");
}

TEST(LanguageChoice, TheFirstWantedLanguageWeHaveWins) {
  const Wanted have = {"en", "de", "fr", "es", "pt_BR"};
  const struct {
    Wanted wanted;
    const char* chosen;
  } cases[] = {
      {{"de_DE.UTF-8"}, "de"},
      {{"de_AT@euro"}, "de"},
      {{"fr-CA"}, "fr"},  // the browser's spelling
      {{"ES"}, "es"},
      {{"it_IT.UTF-8", "es"}, "es"},
      {{"en_US.UTF-8", "de"}, "en"},  // English wanted first
      {{"pt-br"}, "pt_BR"},
      {{"pt_PT"}, "en"},  // not Brazil's
      {{"it", "nl"}, "en"},
      {{}, "en"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(best_text_language(c.wanted, have), c.chosen)
        << (c.wanted.empty() ? "" : c.wanted[0]);
}

TEST(LanguageChoice, EnglishIsAlwaysThereAndFirst) {
  const Wanted have = text_languages();
  ASSERT_FALSE(have.empty());
  EXPECT_EQ(have[0], "en");
  EXPECT_EQ(language_own_name("en"), "English");
  // Each code is wished for with a region and an encoding added, and must still come back as
  // itself.
  for (const std::string& code : have)
    EXPECT_EQ(best_text_language({code + "_XX.UTF-8"}), code);
}

}  // namespace
}  // namespace arkenta
