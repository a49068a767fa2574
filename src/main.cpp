// The program: the shell on the window host.
#include "platform/window/window_host.h"
#include "shell/program_entry.h"

int main(int argc, char** argv) {
  arkenta::WindowHost host;
  arkenta::install_host(&host);
  return arkenta::program_main(argc, argv);
}
