// arkenta-make-icons: the icons of an installation, drawn by the program.
#include "install/icons.h"

int main(int argc, char** argv) { return arkenta::run_make_icons(argc, argv); }
