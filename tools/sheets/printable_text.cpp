#include "printable_text.h"

#include <cstdint>

namespace arkenta::sheets {

namespace {

// The length of the character that starts at s[i] and its code point, or 0
// when no character starts there.
size_t character_at(const std::string& s, size_t i, uint32_t* code) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  size_t length;
  uint32_t value, least;
  if (c < 0x80) {
    length = 1, value = c, least = 0;
  } else if ((c & 0xE0) == 0xC0) {
    length = 2, value = c & 0x1F, least = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3, value = c & 0x0F, least = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4, value = c & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(s[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    value = value << 6 | (next & 0x3F);
  }
  if (value < least || value > 0x10FFFF) return 0;  // overlong, too large
  *code = value;
  return length;
}

bool printable(uint32_t code) {
  if (code < 0x20 || (code >= 0x7F && code < 0xA0)) return false;
  if (code >= 0xD800 && code <= 0xDFFF) return false;  // surrogates
  if (code >= 0xFDD0 && code <= 0xFDEF) return false;  // noncharacters
  return (code & 0xFFFE) != 0xFFFE;                    // U+xFFFE, U+xFFFF
}

}  // namespace

std::vector<std::string> printable_characters(const std::string& s) {
  std::vector<std::string> characters;
  for (size_t i = 0; i < s.size();) {
    uint32_t code = 0;
    const size_t length = character_at(s, i, &code);
    if (length > 0 && printable(code)) {
      characters.push_back(s.substr(i, length));
      i += length;
    } else {
      // A whole character that may not be shown is one "?"; a byte that
      // begins none is one too.
      characters.push_back("?");
      i += length > 0 ? length : 1;
    }
  }
  return characters;
}

std::string printable_text(const std::string& s) {
  std::string out;
  for (const std::string& c : printable_characters(s)) out += c;
  return out;
}

}  // namespace arkenta::sheets
