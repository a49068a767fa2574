/*
 * Turns locale settings into an ordered list of wanted languages and picks the first one a
 * catalogue exists for. wanted_languages() only orders the raw strings; best_text_language()
 * brings both sides to one spelling with normalised() before it compares them. An empty list is
 * how the "C" locale reaches English, since there is then nothing to try. text_languages() reads
 * the catalogues anew at each call, so an added or forgotten one counts at once.
 */
#include "texts/language_choice.h"

#include <cstdlib>
#include <cstring>

#include "texts/catalog_tables.h"
#include "texts/text_catalog.h"

namespace arkenta {

namespace {

bool set_and_not_empty(const char* value) {
  return value != nullptr && value[0] != '\0';
}

// "de_DE.UTF-8@euro" and "de-DE" as "de_de"; "de" as it is.
std::string normalised(const std::string& wanted) {
  std::string code;
  for (char c : wanted) {
    if (c == '.' || c == '@') break;
    if (c == '-') c = '_';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    code += c;
  }
  return code;
}

// The language of `have` whose code is `code`, compared as normalised()
// gives both.
std::string language_among(const std::vector<std::string>& have,
                           const std::string& code) {
  for (const std::string& h : have)
    if (normalised(h) == code) return h;
  return "";
}

}  // namespace

std::vector<std::string> wanted_languages(const char* lc_all,
                                          const char* lc_messages,
                                          const char* lang,
                                          const char* language) {
  const char* locale = set_and_not_empty(lc_all)        ? lc_all
                       : set_and_not_empty(lc_messages) ? lc_messages
                       : set_and_not_empty(lang)        ? lang
                                                        : nullptr;
  if (locale == nullptr) return {};
  const std::string name = normalised(locale);
  // The encoding is already cut off here, so "C.UTF-8" becomes "c" and gives the empty list too,
  // whatever LANGUAGE holds.
  if (name == "c" || name == "posix") return {};
  std::vector<std::string> wanted;
  if (set_and_not_empty(language)) {
    std::string item;
    // Runs on to the terminating null so that the last item is stored too; empty items, as in
    // "fr::de", are dropped.
    for (const char* c = language;; ++c) {
      if (*c == ':' || *c == '\0') {
        if (!item.empty()) wanted.push_back(item);
        item.clear();
        if (*c == '\0') break;
      } else {
        item += *c;
      }
    }
  }
  wanted.push_back(locale);
  return wanted;
}

std::vector<std::string> wanted_languages_of_environment() {
  return wanted_languages(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                          std::getenv("LANG"), std::getenv("LANGUAGE"));
}

std::string best_text_language(const std::vector<std::string>& wanted,
                               const std::vector<std::string>& have) {
  for (const std::string& w : wanted) {
    const std::string code = normalised(w);
    // The language and its country ("pt_br") if we have it, else the
    // language alone.
    std::string found = language_among(have, code);
    // With "en" and "pt" to choose from, "pt_BR" fails as "pt_br" and then matches as "pt". Both
    // tries come before the next wanted language, so a list of "de_AT" and "fr" prefers "de" to
    // "fr".
    if (found.empty())
      found = language_among(have, code.substr(0, code.find('_')));
    if (!found.empty()) return found;
  }
  return "en";
}

std::string best_text_language(const std::vector<std::string>& wanted) {
  return best_text_language(wanted, text_languages());
}

std::vector<std::string> text_languages() {
  std::vector<std::string> codes = {"en"};
  for (int i = 0; i < text_catalogue_count(); ++i)
    codes.push_back(text_catalogue(i).language);
  return codes;
}

std::string language_own_name(const std::string& code) {
  // TRANSLATORS: the name of the catalogue's language in its own words
  // (Deutsch, Français); the Language box lists it.
  const char* const own_name = text_marker("English");
  if (code == "en") return own_name;
  for (int i = 0; i < text_catalogue_count(); ++i) {
    const Catalogue& c = text_catalogue(i);
    if (code != c.language) continue;
    // form_count is tested before forms[0] is read, and an empty translation is passed over, which
    // leaves the code as the answer.
    for (int m = 0; m < c.message_count; ++m)
      if (std::strcmp(c.messages[m].english, own_name) == 0 &&
          c.messages[m].form_count > 0 && c.messages[m].forms[0][0] != '\0')
        return c.messages[m].forms[0];
  }
  return code;
}

}  // namespace arkenta
