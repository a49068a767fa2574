// make_bios_font: the build's step that makes the BIOS font's source.
#include "pc/font_tool/bios_font_source.h"

int main(int argc, char** argv) {
  return arkenta::run_make_bios_font(argc, argv);
}
