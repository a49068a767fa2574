#include "record/utf8_text.h"

#include <cstdint>

namespace arkenta {

namespace {

// Decodes the character at text[at]: its code point and byte count, or a
// count of 0 when the bytes there are no UTF-8.
struct Decoded {
  char32_t code = 0;
  size_t bytes = 0;
};

Decoded decode(std::string_view text, size_t at) {
  const unsigned char c = static_cast<unsigned char>(text[at]);
  if (c < 0x80) return {c, 1};
  size_t extra;
  char32_t code;
  char32_t least;  // the smallest code point of this length: no overlongs
  if ((c & 0xE0) == 0xC0) {
    extra = 1, code = c & 0x1F, least = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2, code = c & 0x0F, least = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3, code = c & 0x07, least = 0x10000;
  } else {
    return {};
  }
  if (at + extra >= text.size()) return {};
  for (size_t k = 1; k <= extra; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return {};
    code = code << 6 | (next & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return {};
  return {code, extra + 1};
}

void encode(char32_t code, std::string* out) {
  if (code < 0x80) {
    *out += static_cast<char>(code);
  } else if (code < 0x800) {
    *out += static_cast<char>(0xC0 | code >> 6);
    *out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    *out += static_cast<char>(0xE0 | code >> 12);
    *out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    *out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | code >> 18);
    *out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    *out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    *out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Ranges of capitals: [first, last], and how each maps to its small letter.
enum Step : int8_t {
  ADD,        // code + delta
  EVEN_CAPS,  // the even code points are capitals, the next one small
  ODD_CAPS,   // the odd code points are capitals, the next one small
  TO,         // every one to the small letter delta (Ǆ and ǅ to ǆ)
};
struct CaseRange {
  char32_t first, last;
  Step step;
  int32_t delta;
};
constexpr CaseRange CAPITALS[] = {
    {0x0041, 0x005A, ADD, 32},       // A-Z
    {0x00C0, 0x00D6, ADD, 32},       // À-Ö
    {0x00D8, 0x00DE, ADD, 32},       // Ø-Þ
    {0x0100, 0x012F, EVEN_CAPS, 0},  // Ā-į
    {0x0130, 0x0130, ADD, -0xC7},    // İ: i
    {0x0132, 0x0137, EVEN_CAPS, 0},  // Ĳ-ķ
    {0x0139, 0x0148, ODD_CAPS, 0},   // Ĺ-ň
    {0x014A, 0x0177, EVEN_CAPS, 0},  // Ŋ-ŷ
    {0x0178, 0x0178, ADD, -0x79},    // Ÿ: ÿ
    {0x0179, 0x017E, ODD_CAPS, 0},   // Ź-ž
    {0x01C4, 0x01C5, TO, 0x01C6},    // Ǆ, ǅ: ǆ
    {0x01C7, 0x01C8, TO, 0x01C9},
    {0x01CA, 0x01CB, TO, 0x01CC},
    {0x01CD, 0x01DC, ODD_CAPS, 0},   // Ǎ-ǜ
    {0x01DE, 0x01EF, EVEN_CAPS, 0},  // Ǟ-ǯ
    {0x01F1, 0x01F2, TO, 0x01F3},
    {0x01F8, 0x021F, EVEN_CAPS, 0},          // Ǹ-ȟ
    {0x0222, 0x0233, EVEN_CAPS, 0},          // Ȣ-ȳ
    {0x0386, 0x0386, ADD, 0x03AC - 0x0386},  // Ά
    {0x0388, 0x038A, ADD, 37},               // Έ-Ί
    {0x038C, 0x038C, ADD, 64},               // Ό
    {0x038E, 0x038F, ADD, 63},               // Ύ, Ώ
    {0x0391, 0x03A1, ADD, 32},               // Α-Ρ
    {0x03A3, 0x03AB, ADD, 32},               // Σ-Ϋ
    {0x03C2, 0x03C2, ADD, 1},                // ς: σ
    {0x0400, 0x040F, ADD, 80},               // Ѐ-Џ
    {0x0410, 0x042F, ADD, 32},               // А-Я
    {0x0460, 0x0481, EVEN_CAPS, 0},          // Ѡ-ҁ
    {0x048A, 0x04BF, EVEN_CAPS, 0},          // Ҋ-ҿ
    {0x04C0, 0x04C0, ADD, 15},               // Ӏ: ӏ
    {0x04C1, 0x04CE, ODD_CAPS, 0},           // Ӂ-ӎ
    {0x04D0, 0x052F, EVEN_CAPS, 0},          // Ӑ-ԯ
};

char32_t small_letter(char32_t code) {
  for (const CaseRange& r : CAPITALS) {
    if (code < r.first || code > r.last) continue;
    switch (r.step) {
      case TO:
        return static_cast<char32_t>(r.delta);
      case ADD:
        return static_cast<char32_t>(static_cast<int32_t>(code) + r.delta);
      case EVEN_CAPS:
        return code % 2 == 0 ? code + 1 : code;
      case ODD_CAPS:
        return code % 2 == 1 ? code + 1 : code;
    }
  }
  return code;
}

bool control(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

}  // namespace

int utf8_length(std::string_view text) {
  int count = 0;
  for (size_t at = 0; at < text.size(); ++count) {
    const Decoded d = decode(text, at);
    if (d.bytes == 0) return -1;
    at += d.bytes;
  }
  return count;
}

std::string fold_case(std::string_view name) {
  if (utf8_length(name) < 0) return std::string(name);
  std::string folded;
  folded.reserve(name.size());
  for (size_t at = 0; at < name.size();) {
    const Decoded d = decode(name, at);
    encode(small_letter(d.code), &folded);
    at += d.bytes;
  }
  return folded;
}

std::string excerpt_for_message(std::string_view text, size_t max_chars) {
  std::string out;
  size_t chars = 0;
  for (size_t at = 0; at < text.size(); ++chars) {
    if (chars == max_chars) {
      out += "...";
      break;
    }
    const Decoded d = decode(text, at);
    if (d.bytes == 0 || control(d.code)) {
      out += '?';
      at += d.bytes == 0 ? 1 : d.bytes;
    } else {
      out.append(text, at, d.bytes);
      at += d.bytes;
    }
  }
  return out;
}

}  // namespace arkenta
