// The program: the shell on the window host.
#include "platform/window/window_host.h"
#include "record/record_file.h"
#include "shell/program_entry.h"

int main(int argc, char** argv) {
  arkenta::WindowHost host;
  arkenta::install_host(&host);
  // Only the complete edition reads or writes it.
  arkenta::RecordFile record_file;
  arkenta::install_record_storage(&record_file);
  return arkenta::program_main(argc, argv);
}
