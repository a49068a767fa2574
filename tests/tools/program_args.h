// The program's entry point called as a shell would call it.
#pragma once

#include <string>
#include <vector>

#include "shell/program_entry.h"

namespace arkenta {

// program_main with these arguments after the program's name.
inline int run_program_main(std::vector<std::string> args) {
  args.insert(args.begin(), "arkenta");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return program_main(static_cast<int>(args.size()), argv.data());
}

}  // namespace arkenta
