// The arkenta-sheets command: reads its options, the data files and the
// question bank, and writes the worksheet or the nets to fold as one PDF.
// Returns the exit status; each failure is one line on standard error.
#pragma once

namespace arkenta::sheets {

int run_sheets(int argc, char** argv);

}  // namespace arkenta::sheets
