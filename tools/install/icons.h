// The icons of an installation, drawn by the program's own renderer:
//   arkenta-make-icons DATA_DIR OUT_DIR
// writes OUT_DIR/arkenta.svg and OUT_DIR/NxN/arkenta.png. Returns the exit
// status.
#pragma once

namespace arkenta {

int run_make_icons(int argc, char** argv);

}  // namespace arkenta
