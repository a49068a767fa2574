// The program: the shell on the window host (on Windows the Win32 one).
#include <cstdio>
#include <new>

#include "hosts/window/window_titles.h"
#include "record/record_file.h"
#include "shell/program_entry.h"
#ifdef _WIN32
#include "hosts/win32/win32_console.h"
#include "hosts/win32/win32_failure_box.h"
#include "hosts/win32/win32_host.h"
using ProgramHost = arkenta::Win32Host;
#else
#include "hosts/window/window_host.h"
using ProgramHost = arkenta::WindowHost;
#endif

namespace {

int run_program(int argc, char** argv) {
  try {
    ProgramHost host(arkenta::read_start_up_options(argc, argv).complete_edition
                         ? arkenta::COMPLETE_EDITION_WINDOW_TITLE
                         : arkenta::WINDOW_TITLE);
    arkenta::install_host(&host);
    // Only the complete edition reads or writes it.
    arkenta::RecordFile record_file;
    arkenta::install_record_storage(&record_file);
    return arkenta::program_main(argc, argv);
  } catch (const std::bad_alloc&) {
    // The window image of a large window, with memory limited: as for any
    // other allocation that fails, a message and status 1.
    std::fflush(stdout);
    std::fputs("arkenta: not enough memory\n", stderr);
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  arkenta::attach_parent_console();
  arkenta::keep_output_for_failure_box();
#endif
  const int status = run_program(argc, argv);
#ifdef _WIN32
  arkenta::set_end_status(status);
#endif
  return status;
}
