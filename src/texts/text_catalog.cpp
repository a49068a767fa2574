/*
 * Turns English texts into those of the chosen language by looking them up in a table keyed by the
 * English. One Language object holds the current choice for the whole program: set_text_language
 * finds a catalogue in the list, use_text_catalogue builds the table from it, and text and
 * plural_text read it through find. The table points into the catalogue instead of copying it, so
 * a catalogue must outlive its use.
 */
#include "texts/text_catalog.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "texts/catalog_tables.h"
#include "texts/plural_rule.h"

namespace arkenta {

namespace {

struct Language {
  std::string code = "en";
  PluralRule rule;  // English: n != 1
  std::unordered_map<std::string, const CatalogueMessage*> messages;
};

Language& language() {
  static Language chosen;
  return chosen;
}

const CatalogueMessage* find(const char* english) {
  const Language& l = language();
  // Empty while English is chosen: this returns before a string key is built for the lookup.
  if (l.messages.empty()) return nullptr;
  const auto it = l.messages.find(english);
  return it == l.messages.end() ? nullptr : it->second;
}

// The built-in catalogues take the first CATALOGUES_COUNT places and added ones follow;
// forget_text_catalogue relies on that order.
std::vector<const Catalogue*>& catalogues() {
  static std::vector<const Catalogue*> all = [] {
    std::vector<const Catalogue*> built;
    for (int i = 0; i < CATALOGUES_COUNT; ++i) built.push_back(&CATALOGUES[i]);
    return built;
  }();
  return all;
}

}  // namespace

void add_text_catalogue(const Catalogue& catalogue) {
  for (const Catalogue*& c : catalogues())
    if (std::strcmp(c->language, catalogue.language) == 0) {
      // The table in use is not rebuilt here: choosing the language again picks up the
      // replacement.
      c = &catalogue;
      return;
    }
  catalogues().push_back(&catalogue);
}

void forget_text_catalogue(const char* language) {
  // The table in use points into this catalogue, so English takes over before the caller may
  // release it.
  if (text_language() == language) set_text_language("en");
  std::vector<const Catalogue*>& all = catalogues();
  for (size_t i = static_cast<size_t>(CATALOGUES_COUNT); i < all.size(); ++i)
    if (std::strcmp(all[i]->language, language) == 0) {
      all.erase(all.begin() + static_cast<long>(i));
      return;
    }
}

int text_catalogue_count() { return static_cast<int>(catalogues().size()); }
const Catalogue& text_catalogue(int i) { return *catalogues()[i]; }

const char* text(const char* english) {
  const CatalogueMessage* m = find(english);
  // An untranslated message (msgstr "") shows the English.
  if (m == nullptr || m->form_count < 1 || m->forms[0][0] == '\0')
    return english;
  return m->forms[0];
}

const char* plural_text(const char* singular, const char* plural, long n) {
  // Negating as unsigned is defined even for the lowest long; -1 counts as 1 and takes the
  // singular.
  const unsigned long count = n < 0 ? 0UL - static_cast<unsigned long>(n)
                                    : static_cast<unsigned long>(n);
  const CatalogueMessage* m = find(singular);
  if (m != nullptr && m->english_plural != nullptr) {
    const int form = plural_form(language().rule, count);
    if (form < m->form_count && m->forms[form][0] != '\0')
      return m->forms[form];
  }
  return count != 1 ? plural : singular;
}

std::string fill_text(const std::string& pattern,
                      std::initializer_list<TextValue> values) {
  std::string out;
  size_t at = 0;
  while (at < pattern.size()) {
    const size_t open = pattern.find('{', at);
    if (open == std::string::npos) break;
    const size_t close = pattern.find('}', open);
    if (close == std::string::npos) break;
    out.append(pattern, at, open - at);
    const std::string name = pattern.substr(open + 1, close - open - 1);
    const TextValue* value = nullptr;
    // No break: of two values with the same name, the last one wins.
    for (const TextValue& v : values)
      if (name == v.name) value = &v;
    if (value != nullptr)
      out += value->value;
    else
      out.append(pattern, open, close - open + 1);
    // Goes on behind the brace in the pattern, so braces inside a value are not filled in turn.
    // With only n = "3", "{n} of {m}" gives "3 of {m}".
    at = close + 1;
  }
  out.append(pattern, at, std::string::npos);
  return out;
}

bool set_text_language(const std::string& code) {
  if (code == "en") {
    language() = Language();
    return true;
  }
  for (const Catalogue* c : catalogues())
    if (code == c->language) return use_text_catalogue(*c);
  return false;
}

bool use_text_catalogue(const Catalogue& c) {
  // Built aside, so that a rule that cannot be read leaves the current language untouched.
  Language chosen;
  std::string error;
  // The build refuses a catalogue whose rule it cannot read.
  if (!parse_plural_rule(c.plural_forms, &chosen.rule, &error)) return false;
  chosen.code = c.language;
  for (int m = 0; m < c.message_count; ++m)
    chosen.messages[c.messages[m].english] = &c.messages[m];
  language() = std::move(chosen);
  return true;
}

// Refers to the live code, which changes with the next choice; copy it to restore the language
// later.
const std::string& text_language() { return language().code; }

}  // namespace arkenta
