// Every text the complete edition and the sheets show goes through here.
// The English text is the key (and the text itself in English); another
// language's catalogue, made from its .po file when the program is built,
// gives its own words. xgettext collects the marked texts into
// po/arkenta.pot: text("..."), plural_text("...", "...", n) and, in a table
// built before any language is chosen, text_marker("..."), looked up with
// text() where it is shown.
#pragma once

#include <initializer_list>
#include <string>

namespace arkenta {

// Marks a text for the catalogue without looking it up: for a table's
// initialiser, whose entries are looked up with text() when shown.
constexpr const char* text_marker(const char* english) { return english; }

// The text in the language chosen now (the English itself when the
// catalogue has no translation of it).
const char* text(const char* english);

// The form for `n` by the language's plural rule.
const char* plural_text(const char* singular, const char* plural, long n);

// A named placeholder's value: {"player", "Ann"} fills "{player}".
struct TextValue {
  const char* name;
  std::string value;
};
// The text with each "{name}" replaced by its value. A placeholder without
// a value stays as it is, so that a missing value shows rather than hides.
std::string fill_text(const std::string& pattern,
                      std::initializer_list<TextValue> values);

// Chooses the language by its code ("en", or a catalogue's code). false,
// and English kept, when there is no catalogue for it.
bool set_text_language(const std::string& code);
const std::string& text_language();

}  // namespace arkenta
