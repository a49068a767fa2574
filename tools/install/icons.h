// The icons of an installation and of the window, drawn from the program's
// own solid:
//   arkenta-make-icons DATA_DIR OUT_DIR WINDOW_ICON_CPP
// writes OUT_DIR/arkenta.svg, OUT_DIR/NxN/arkenta.png and the window's icon
// as a C++ table. Returns the exit status.
#pragma once

namespace arkenta {

int run_make_icons(int argc, char** argv);

}  // namespace arkenta
