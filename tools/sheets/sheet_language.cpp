/*
 * Matches a locale's name against the built-in catalogues, where English counts as present without
 * a table. The environment lookup finds the deciding variable and leaves its reading to
 * language_of_locale.
 */
#include "sheet_language.h"

#include <cctype>

#include "texts/catalog_tables.h"

namespace arkenta::sheets {

namespace {

bool has_catalogue(const std::string& code) {
  if (code == "en") return true;
  for (int i = 0; i < CATALOGUES_COUNT; ++i)
    if (code == CATALOGUES[i].language) return true;
  return false;
}

}  // namespace

std::string language_of_locale(const std::string& locale) {
  // language[_territory][.codeset][@modifier]
  std::string name = locale.substr(0, locale.find_first_of(".@"));
  if (name == "C" || name == "POSIX") return "en";
  const size_t territory = name.find('_');
  std::string language = name.substr(0, territory);
  for (char& c : language)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (territory != std::string::npos) {
    // Only the language part is lowercased: "PT_br" is looked up as "pt_br", then as "pt".
    const std::string full = language + name.substr(territory);
    if (has_catalogue(full)) return full;
  }
  return has_catalogue(language) ? language : "";
}

std::string language_of_environment(
    const std::function<const char*(const char*)>& variable) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = variable(name);
    if (value == nullptr || *value == '\0') continue;
    const std::string language = language_of_locale(value);
    // The first variable with a value ends the search, even when it has no catalogue: LANG is not
    // consulted after an unknown LC_ALL.
    return language.empty() ? "en" : language;
  }
  return "en";
}

std::vector<std::string> language_codes() {
  std::vector<std::string> codes = {"en"};
  for (int i = 0; i < CATALOGUES_COUNT; ++i)
    codes.push_back(CATALOGUES[i].language);
  return codes;
}

}  // namespace arkenta::sheets
