// Running the whole program in a folder of its own: the six generated data
// files copied into a temporary folder that becomes the current directory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "quiz/quiz_controller.h"
#include "quiz/quiz_screen.h"
#include "shapes/object_types.h"
#include "shell/menus.h"
#include "shell/program_entry.h"
#include "tools/program_args.h"
#include "tools/temp_folder.h"

namespace arkenta::reliability {

inline const char* const DATA_FILE_NAMES[6] = {"akobj04.dat", "akobj06.dat",
                                               "akobj08.dat", "akobj12.dat",
                                               "akobj20.dat", "akshapes.dat"};

// The folder the build generates the data files into.
inline std::filesystem::path generated_data_dir() { return ARKENTA_DATA_DIR; }

inline bool generated_data_present() {
  for (const char* name : DATA_FILE_NAMES) {
    if (!std::filesystem::exists(generated_data_dir() / name)) return false;
  }
  return true;
}

// The program's folder for one test: entered while it lives.
class ProgramFolder : public TempFolder {
 public:
  ProgramFolder() : TempFolder("reliability") {}

  void copy_generated_files() {
    for (const char* name : DATA_FILE_NAMES) {
      std::filesystem::copy_file(
          generated_data_dir() / name, path() / name,
          std::filesystem::copy_options::overwrite_existing);
    }
  }
};

// program_main with these arguments after the program name.
inline int run_program(std::vector<std::string> args = {}) {
  return run_program_main(std::move(args));
}

}  // namespace arkenta::reliability

// Skips a test that needs the generated data files where they are missing.
#define REQUIRE_GENERATED_DATA()                                    \
  do {                                                              \
    if (!::arkenta::reliability::generated_data_present()) {        \
      GTEST_SKIP() << "no generated data files in "                 \
                   << ::arkenta::reliability::generated_data_dir(); \
    }                                                               \
  } while (0)
