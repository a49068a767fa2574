// Build-time tool: reads a gzipped PSF1 console font of 8 x 14 glyphs and
// writes a C++ source defining BIOS_FONT, the 256 glyphs of the PC character
// set in code order. Each glyph is found through the font's Unicode table,
// so codes land on the right picture whatever order the font keeps. The
// accented capitals the set gains are drawn here from the font's own
// capitals and the accents of its lower-case letters, and Œ œ by hand.
//
//   make_bios_font FONT.psf.gz OUT.cpp
#include "pc/font_tool/bios_font_source.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "files/file_writer.h"
#include "pc/pc_charset.h"

namespace {

constexpr int GLYPH_HEIGHT = 14;

using Glyph = std::array<uint8_t, GLYPH_HEIGHT>;

// A capital with an accent: the capital, lowered into rows 4-10 as the
// font's own É, Ä and Ñ are, under the accent of a lower-case letter whose
// body is centred as the capital's (u's sits a column to the left, so the
// U's take the e's accents).
struct AccentedCapital {
  uint32_t letter;
  uint32_t capital;
  uint32_t accent_from;
};
constexpr AccentedCapital ACCENTED_CAPITALS[] = {
    {0x00C0, 'A', 0x00E0}, {0x00C1, 'A', 0x00E1}, {0x00C2, 'A', 0x00E2},
    {0x00C8, 'E', 0x00E8}, {0x00CA, 'E', 0x00EA}, {0x00CB, 'E', 0x00EB},
    {0x00CD, 'I', 0x00ED}, {0x00CE, 'I', 0x00EE}, {0x00CF, 'I', 0x00EF},
    {0x00D3, 'O', 0x00F3}, {0x00D4, 'O', 0x00F4}, {0x00D9, 'U', 0x00E8},
    {0x00DA, 'U', 0x00E9}, {0x00DB, 'U', 0x00EA},
};
// Rows of the cell: a capital stands on rows 2-10; lowered, on 4-10; a
// lower-case letter's accent lies above row 4.
constexpr int CAPITAL_TOP = 2;
constexpr int BASE_LINE = 10;
constexpr int LOWERED_TOP = 4;

// Œ and œ in the font's manner: strokes two pixels wide, the capital on
// rows 2-10, the small letter on 5-10 like o and e.
struct DrawnLetter {
  uint32_t letter;
  Glyph rows;
};
constexpr DrawnLetter DRAWN_LETTERS[] = {
    {0x0152,
     {0x00, 0x00, 0x7E, 0xD8, 0xD8, 0xD8, 0xDE, 0xD8, 0xD8, 0xD8, 0x7E, 0x00,
      0x00, 0x00}},
    {0x0153,
     {0x00, 0x00, 0x00, 0x00, 0x00, 0x6C, 0xD2, 0xDE, 0xD0, 0xD2, 0x6C, 0x00,
      0x00, 0x00}},
};

// The capital's rows 2-10 in rows 4-10: two rows fewer, each time one of
// the longest run of equal rows (the first such run), so that straight
// strokes get shorter and bars and curves stay whole.
std::vector<uint8_t> lowered(const Glyph& capital) {
  std::vector<uint8_t> rows(capital.begin() + CAPITAL_TOP,
                            capital.begin() + BASE_LINE + 1);
  while (static_cast<int>(rows.size()) > BASE_LINE + 1 - LOWERED_TOP) {
    size_t best_start = rows.size() / 2, best_length = 1;
    for (size_t start = 0; start < rows.size();) {
      size_t end = start + 1;
      while (end < rows.size() && rows[end] == rows[start]) ++end;
      if (end - start > best_length) {
        best_length = end - start;
        best_start = start;
      }
      start = end;
    }
    rows.erase(rows.begin() + best_start + best_length / 2);
  }
  return rows;
}

Glyph accented_capital(const Glyph& capital, const Glyph& accented_small) {
  Glyph g{};
  const std::vector<uint8_t> body = lowered(capital);
  for (size_t r = 0; r < body.size(); ++r) g[LOWERED_TOP + r] = body[r];
  // The accent's rows, its lowest one row above the capital.
  int lowest = -1;
  for (int r = 0; r < LOWERED_TOP; ++r)
    if (accented_small[r] != 0) lowest = r;
  const int shift = (LOWERED_TOP - 2) - lowest;
  for (int r = 0; r <= lowest; ++r)
    if (accented_small[r] != 0 && r + shift >= 0)
      g[r + shift] = accented_small[r];
  return g;
}

bool read_gzip(const char* path, std::vector<uint8_t>* out,
               std::string* error) {
  gzFile f = gzopen(path, "rb");
  if (f == nullptr) {
    *error = "cannot open";
    return false;
  }
  uint8_t buffer[65536];
  int n;
  while ((n = gzread(f, buffer, sizeof buffer)) > 0) {
    out->insert(out->end(), buffer, buffer + n);
  }
  const bool ok = n == 0;
  if (!ok) *error = "cannot decompress";
  gzclose(f);
  return ok;
}

}  // namespace

namespace arkenta {

int run_make_bios_font(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_bios_font FONT.psf.gz OUT.cpp\n");
    return 2;
  }
  const char* font_path = argv[1];
  std::vector<uint8_t> psf;
  std::string error;
  if (!read_gzip(font_path, &psf, &error)) {
    std::fprintf(stderr, "make_bios_font: %s: %s\n", font_path, error.c_str());
    return 1;
  }
  // PSF1: magic 0x36 0x04, mode, bytes per glyph; mode bit 0 = 512 glyphs,
  // bit 1 = a Unicode table follows the glyphs.
  if (psf.size() < 4 || psf[0] != 0x36 || psf[1] != 0x04) {
    std::fprintf(stderr, "make_bios_font: %s: not a PSF1 font\n", font_path);
    return 1;
  }
  const int mode = psf[2];
  const int charsize = psf[3];
  const int glyph_count = (mode & 0x01) ? 512 : 256;
  const size_t glyphs_end = 4 + static_cast<size_t>(glyph_count) * charsize;
  if (charsize != GLYPH_HEIGHT || psf.size() < glyphs_end) {
    std::fprintf(stderr,
                 "make_bios_font: %s: expected %d-byte glyphs, found %d (or "
                 "the file is truncated)\n",
                 font_path, GLYPH_HEIGHT, charsize);
    return 1;
  }

  // Unicode table: per glyph, 16-bit little-endian code points ending in
  // 0xFFFF; 0xFFFE starts combining sequences, which we skip.
  std::map<uint32_t, int> glyph_of;
  if (mode & 0x02) {
    size_t at = glyphs_end;
    for (int g = 0; g < glyph_count && at + 1 < psf.size(); ++g) {
      bool in_sequence = false;
      while (at + 1 < psf.size()) {
        const uint32_t u = psf[at] | (psf[at + 1] << 8);
        at += 2;
        if (u == 0xFFFF) break;
        if (u == 0xFFFE) in_sequence = true;
        if (!in_sequence && !glyph_of.count(u)) glyph_of[u] = g;
      }
    }
  } else {
    for (int g = 0; g < 256; ++g) glyph_of[PC_CHARSET[g]] = g;
  }

  const auto glyph = [&](uint32_t u) {
    Glyph g{};
    const auto found = glyph_of.find(u);
    if (found != glyph_of.end())
      for (int row = 0; row < GLYPH_HEIGHT; ++row)
        g[row] = psf[4 + found->second * charsize + row];
    return g;
  };
  std::map<uint32_t, Glyph> made;
  for (const AccentedCapital& a : ACCENTED_CAPITALS) {
    if (!glyph_of.count(a.capital) || !glyph_of.count(a.accent_from)) {
      std::fprintf(stderr,
                   "make_bios_font: %s lacks U+%04X or U+%04X to draw U+%04X "
                   "from\n",
                   font_path, a.capital, a.accent_from, a.letter);
      return 1;
    }
    made[a.letter] = accented_capital(glyph(a.capital), glyph(a.accent_from));
  }
  for (const DrawnLetter& d : DRAWN_LETTERS) made[d.letter] = d.rows;

  std::string text =
      "// Generated by make_bios_font from the console font; do not edit.\n"
      "#include \"pc/bios.h\"\n\nnamespace arkenta {\n\n"
      "const uint8_t BIOS_FONT[256 * FONT_HEIGHT] = {\n";
  int missing = 0;
  for (int code = 0; code < 256; ++code) {
    const auto drawn = made.find(PC_CHARSET[code]);
    const bool ours = drawn != made.end();
    const bool blank =
        code == 0 || (!ours && !glyph_of.count(PC_CHARSET[code]));
    if (code != 0 && blank) ++missing;
    const Glyph g = ours ? drawn->second : glyph(PC_CHARSET[code]);
    char line[160];
    int n = std::snprintf(line, sizeof line, "   ");
    for (int row = 0; row < GLYPH_HEIGHT; ++row) {
      const uint8_t bits = blank ? 0 : g[row];
      n += std::snprintf(line + n, sizeof line - n, " 0x%02X,", bits);
    }
    std::snprintf(line + n, sizeof line - n, "  // %02X\n", code);
    text += line;
  }
  text += "};\n\n}  // namespace arkenta\n";

  // Printable ASCII must all be there; symbols the font lacks stay blank.
  for (int code = 0x21; code < 0x7F; ++code) {
    if (!glyph_of.count(code)) {
      std::fprintf(stderr, "make_bios_font: %s has no glyph for '%c'\n",
                   font_path, code);
      return 1;
    }
  }
  SaveFailure failure;
  if (!save_file(argv[2], text, &failure)) {
    std::fprintf(stderr, "make_bios_font: cannot write %s\n",
                 failure.message.c_str());
    return 1;
  }
  if (missing > 0) {
    std::printf("make_bios_font: %d PC symbols not in the font, left blank\n",
                missing);
  }
  return 0;
}

}  // namespace arkenta
