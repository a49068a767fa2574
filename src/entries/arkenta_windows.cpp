// The program on Windows: the shell on the Win32 window host.
#include <cstdio>
#include <new>

#include "platform/win32/win32_console.h"
#include "platform/win32/win32_host.h"
#include "platform/window/window_titles.h"
#include "record/record_file.h"
#include "shell/program_entry.h"

int main(int argc, char** argv) {
  arkenta::attach_parent_console();
  try {
    arkenta::Win32Host host(
        arkenta::read_start_up_options(argc, argv).complete_edition
            ? arkenta::COMPLETE_EDITION_WINDOW_TITLE
            : arkenta::WINDOW_TITLE);
    arkenta::install_host(&host);
    // Only the complete edition reads or writes it.
    arkenta::RecordFile record_file;
    arkenta::install_record_storage(&record_file);
    return arkenta::program_main(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fflush(stdout);
    std::fputs("arkenta: not enough memory\n", stderr);
    return 1;
  }
}
