// The six data files the build generates into the run folder, as a fixture:
// where they are, whether they are there, and a temporary folder holding
// copies that a test may damage.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

#ifndef ARKENTA_RUN_DIR
#error "ARKENTA_RUN_DIR names the folder that holds the six data files"
#endif

namespace arkenta {

// The folder the build generates the data files into; the built program and
// tools are there too.
inline std::filesystem::path run_folder() { return ARKENTA_RUN_DIR; }

// The five object files and the shapes file, by name.
std::vector<std::string> data_file_names();

// Whether all six are in the run folder.
bool run_folder_has_data_files();

// Makes the run folder the current directory (the program reads its data
// files from there); throws where it cannot.
void enter_run_folder();

// A temporary folder, entered, with copies of the six data files (and of
// the extra solids' object and bank files the build made).
class DataFilesFolder : public TempFolder {
 public:
  explicit DataFilesFolder(const std::string& purpose);
  // Copies the six files again, over whatever a test left there.
  void restore();
};

}  // namespace arkenta

// Skips a test that needs the generated data files where they are missing.
#define REQUIRE_DATA_FILES()                                            \
  do {                                                                  \
    if (!::arkenta::run_folder_has_data_files()) {                      \
      GTEST_SKIP() << "no generated data files in " << ARKENTA_RUN_DIR; \
    }                                                                   \
  } while (0)
