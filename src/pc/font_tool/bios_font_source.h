// The build's font step: reads a gzipped 8 x 14 PSF1 console font and writes
// the C++ source of BIOS_FONT, the PC character set in code order:
//   make_bios_font FONT.psf.gz OUT.cpp
// Returns the exit status.
#pragma once

namespace arkenta {

int run_make_bios_font(int argc, char** argv);

}  // namespace arkenta
