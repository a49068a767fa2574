// A manual page made from a program's --help text:
//   arkenta-help-to-man PROGRAM SECTION VERSION DATE SUMMARY OUT
// Returns the exit status.
#pragma once

namespace arkenta {

int run_help_to_man(int argc, char** argv);

}  // namespace arkenta
