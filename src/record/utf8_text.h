// Text that comes from a file or a person, in UTF-8: whether it is UTF-8 at
// all, names that differ only in case, and a file's text quoted in a
// message without reaching the terminal as control bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace arkenta {

// The number of characters of UTF-8 text; -1 when it is no UTF-8 (a stray
// or missing continuation byte, an overlong form, a surrogate, a code point
// past U+10FFFF).
int utf8_length(std::string_view text);

// The name with its capitals made small (ASCII, the Latin letters up to
// U+0233, Greek and Cyrillic), so that "ben", "Ben" and "BEN" compare
// equal. Text that is no UTF-8 is returned as it is.
std::string fold_case(std::string_view name);

// A file's text fit to quote in a one-line message: at most max_chars
// characters (then "..."), control bytes and bytes that are no UTF-8 each
// shown as "?".
std::string excerpt_for_message(std::string_view text, size_t max_chars = 60);

}  // namespace arkenta
