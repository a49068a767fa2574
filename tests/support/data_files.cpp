/*
 * Derives the data file names from the object type table plus the shapes file; the presence check
 * and the copying both use that list, so they cannot disagree.
 */
#include "support/data_files.h"

#include <unistd.h>

#include <stdexcept>

#include "shapes/object_types.h"

namespace arkenta {

namespace fs = std::filesystem;

std::vector<std::string> data_file_names() {
  std::vector<std::string> names;
  for (const ObjectTypeInfo& type : object_types) {
    names.push_back(type.file_name);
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
  if (chdir(ARKENTA_RUN_DIR) != 0) {
    throw std::runtime_error("cannot enter " + std::string(ARKENTA_RUN_DIR));
  }
}

DataFilesFolder::DataFilesFolder(const std::string& purpose)
    : TempFolder(purpose) {
  // The base class is constructed first, so path() is ready here.
  restore();
}

void DataFilesFolder::restore() {
  for (const std::string& name : data_file_names()) {
    // copy_file throws when a source is missing, so tests check run_folder_has_data_files first.
    fs::copy_file(run_folder() / name, path() / name,
                  fs::copy_options::overwrite_existing);
  }
}

}  // namespace arkenta
