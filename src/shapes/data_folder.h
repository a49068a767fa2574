// Which folder the six data files are read from, and the search that finds
// it: $ARKENTA_DATA_DIR when set, else the current folder when it holds all
// six, else the program's own folder when they lie beside it (a build, an
// unpacked archive), else the data folder installed for this program (found
// from the executable's own folder, so that a moved prefix still works),
// else the current folder, whose missing file is then reported as it always
// was.
#pragma once

#include <functional>
#include <string>

namespace arkenta {

// The variable that names the data folder and overrides the search.
constexpr const char* DATA_DIR_VARIABLE = "ARKENTA_DATA_DIR";
// The sixth data file, beside the five solids' object files (their names are
// in solids/solid_names.h): the mark sets, face codes and questions.
constexpr const char* SHAPES_FILE_NAME = "akshapes.dat";

enum class DataFolderSource {
  ENVIRONMENT,  // named by $ARKENTA_DATA_DIR
  CURRENT,      // the current folder holds all six
  BESIDE,       // the program's own folder holds all six
  INSTALLED,    // the installed data folder holds all six
  NOT_FOUND,    // none: the current folder, to report what it lacks
};

struct DataFolderChoice {
  DataFolderSource source;
  std::string folder;  // "" is the current folder: the files' bare names
};

// The search, over what it is told: the variable's value (null when unset;
// an empty value counts as unset), the program's own folder and the
// installed folder (each "" when the executable's folder is unknown), and
// which folders hold all six files.
DataFolderChoice choose_data_folder(
    const char* environment, const std::string& beside,
    const std::string& installed,
    const std::function<bool(const std::string& folder)>& holds_all_six);

// The same search over this process and its file system.
DataFolderChoice find_data_folder();

// find_data_folder, with $ARKENTA_DATA_DIR's folder checked: false, and
// *problem says why naming it, when that folder is missing or no folder.
bool search_data_folder(DataFolderChoice* choice, std::string* problem);

// The executable's own folder ("" when unknown).
std::string program_folder();

// The installed data folder for this executable ("" when unknown); on
// Windows the executable's own folder.
std::string installed_data_folder();

// True when every one of the six names exists in the folder ("" the current
// one), whatever it is; reading them tells what is wrong with one.
bool folder_holds_data_files(const std::string& folder);

// Empty when the folder can hold the data files; otherwise why not, naming
// it ("the data folder /x named by ARKENTA_DATA_DIR does not exist").
std::string environment_folder_problem(const std::string& folder);

// The folder the readers use from now on ("" the current folder).
void use_data_folder(const std::string& folder);
const std::string& data_folder();

// A data file's name in the folder in use: the bare name in the current
// folder, so that messages about it read as they always have.
std::string data_file_path(const std::string& file_name);

}  // namespace arkenta
