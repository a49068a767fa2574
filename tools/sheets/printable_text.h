// Text from files (players' names, a record's first line) made safe to
// show on a page, where cairo refuses anything that is not valid UTF-8 of
// characters (a message quotes a file with excerpt_for_message).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace arkenta::sheets {

// The characters of s, each as UTF-8, a "?" for each byte or sequence that
// is no character to print: not UTF-8 (stray bytes, sequences cut short,
// overlong forms, surrogates, beyond U+10FFFF), a noncharacter, or a
// control character (C0, DEL, C1).
std::vector<std::string> printable_characters(const std::string& s);

// The same, joined.
std::string printable_text(const std::string& s);

}  // namespace arkenta::sheets
