/*
 * Converts text between one-byte PC codes and UTF-8, passing through a Unicode code point for each
 * character in both directions.
 */
#include "display/pc_text.h"

#include "pc/pc_charset.h"

namespace arkenta {

std::string utf8_of_pc_text(const std::string& pc) {
  std::string out;
  for (char ch : pc) {
    // Without the cast, codes from 128 up would be negative indices where char is signed.
    const uint32_t c = PC_CHARSET[static_cast<unsigned char>(ch)];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string pc_text_of_utf8(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const int extra = c < 0x80 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    // Lead byte 0xE2 gives extra 2 and mask 0x0F, leaving 2; each following byte then adds six
    // bits.
    uint32_t code = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
      code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += 1 + extra;
    const int pc = pc_code_of_unicode(code);
    out += pc > 0 ? static_cast<char>(pc) : '?';
  }
  return out;
}

}  // namespace arkenta
