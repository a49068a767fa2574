// arkenta-help-to-man: a manual page from a program's --help.
#include "install/man_page.h"

int main(int argc, char** argv) { return arkenta::run_help_to_man(argc, argv); }
