/*
 * Names the data files, checks that the run folder holds them and copies them into a test's
 * temporary folder. One name list serves both the check and the copy, so both cover the same
 * required files.
 */
#include "support/data_files.h"

#include <unistd.h>

#include <stdexcept>

#include "shapes/object_types.h"

namespace arkenta {

namespace fs = std::filesystem;

std::vector<std::string> data_file_names() {
  std::vector<std::string> names;
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    names.push_back(object_types[type].file_name);
  }
  names.push_back(SHAPES_FILE_NAME);
  return names;
}

bool run_folder_has_data_files() {
  for (const std::string& name : data_file_names()) {
    if (!fs::exists(run_folder() / name)) return false;
  }
  return true;
}

void enter_run_folder() {
  // The working directory is process-wide, so later relative paths resolve here.
  if (chdir(ARKENTA_RUN_DIR) != 0) {
    throw std::runtime_error("cannot enter " + std::string(ARKENTA_RUN_DIR));
  }
}

DataFilesFolder::DataFilesFolder(const std::string& purpose)
    : TempFolder(purpose) {
  restore();
}

void DataFilesFolder::restore() {
  for (const std::string& name : data_file_names()) {
    // A missing source throws; an existing copy is replaced, so a repeated call undoes edits to
    // these files.
    fs::copy_file(run_folder() / name, path() / name,
                  fs::copy_options::overwrite_existing);
  }
  // The solids beyond the five come along where the build made them, so
  // that the folder is what the program is installed with.
  for (int16_t type = OBJECT_TYPE_COUNT; type < TABLE_TYPE_COUNT; ++type) {
    for (const std::string& name :
         {std::string(object_types[type].file_name), bank_file_name(type)}) {
      // Unlike the required files above, an absent source is skipped without throwing.
      if (fs::exists(run_folder() / name)) {
        fs::copy_file(run_folder() / name, path() / name,
                      fs::copy_options::overwrite_existing);
      }
    }
  }
}

}  // namespace arkenta
