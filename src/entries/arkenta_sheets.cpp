// arkenta-sheets: worksheets of the question bank and nets to fold, as PDF.
#include "sheets/sheets_command.h"

int main(int argc, char** argv) {
  return arkenta::sheets::run_sheets(argc, argv);
}

// Fontconfig, which cairo's text uses, keeps its configuration until the
// process ends; the leak checker of sanitizer builds is told to ignore it.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
// Nor does it list the suppression at the end: the tool's standard error is
// one line for each failure, also in sanitizer builds.
extern "C" __attribute__((used)) const char* __lsan_default_options() {
  return "print_suppressions=0";
}
