// The PC character set (code page 437): the Unicode character each of the
// 256 codes shows. The font is built from it and typed characters beyond
// ASCII are mapped back through it. The box-drawing pieces that join single
// to double lines, which no screen draws, hold instead the letters French
// and Spanish need and the set lacks: À Á Â È Ê Ë Í Î Ï Ó Ô Ù Ú Û Œ œ
// (the font's step draws them from its own letters and accents).
#pragma once

#include <cstdint>

namespace arkenta {

// Code 0 shows nothing (0); 1-31 and 127 are the set's symbols.
extern const uint16_t PC_CHARSET[256];

// The code (1-255) that shows this character, or -1 if the set has none.
// Curved quotation marks, dashes and narrow blanks give the code of their
// plain look-alike.
int pc_code_of_unicode(uint32_t code_point);

}  // namespace arkenta
