// The Language box of the complete edition (Control > Language...): the
// languages the program speaks, each named in its own words, one chosen
// with Up, Down and Enter, its number, or a tap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace arkenta {

// Asks which of `codes` ("en", "de", ...) to read the program in, the bar
// first on `now`. Returns the code chosen, or "" after Esc.
std::string ask_language(const std::vector<std::string>& codes,
                         const std::string& now);

// Where the box draws (for those who look on: tests): the byte column of
// its lines and the row of language `i`.
constexpr int16_t LANGUAGE_TEXT_COLUMN = 15;
constexpr int16_t language_row(int i) {
  return static_cast<int16_t>(84 + 14 * i);
}

}  // namespace arkenta
