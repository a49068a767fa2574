// arkenta-sheets: worksheets of the question bank and nets to fold, as PDF.
#include "sheets/sheets_command.h"

int main(int argc, char** argv) {
  return arkenta::sheets::run_sheets(argc, argv);
}
