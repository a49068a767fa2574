/*
 * Picks the folder that holds the data files and builds the paths the readers open. The choice
 * itself is a pure function over strings and a predicate, and find_data_folder feeds it the real
 * environment, executable path and file checks. Searching does not change the folder in use: the
 * result takes effect once its folder is passed to use_data_folder, and data_file_path then reads
 * that shared string on every call.
 */
#include "shapes/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "solids/solid_records.h"

// The installed data folder relative to the installed executable's folder,
// set by the install rules ("../share/games/arkenta" in the games layout).
#ifndef ARKENTA_DATA_FROM_BIN
#define ARKENTA_DATA_FROM_BIN ""
#endif

namespace arkenta {

namespace {

// Starts empty, so paths are bare names in the current folder until use_data_folder is called.
std::string folder_in_use;

}  // namespace

DataFolderChoice choose_data_folder(
    const char* environment, const std::string& beside,
    const std::string& installed,
    const std::function<bool(const std::string& folder)>& holds_all_six) {
  // A set variable wins without the predicate being asked, so a mistyped folder is not silently
  // replaced by another; search_data_folder checks it afterwards.
  if (environment != nullptr && environment[0] != '\0') {
    return {DataFolderSource::ENVIRONMENT, environment};
  }
  if (holds_all_six("")) return {DataFolderSource::CURRENT, ""};
  if (!beside.empty() && holds_all_six(beside)) {
    return {DataFolderSource::BESIDE, beside};
  }
  if (!installed.empty() && holds_all_six(installed)) {
    return {DataFolderSource::INSTALLED, installed};
  }
  return {DataFolderSource::NOT_FOUND, ""};
}

#ifdef _WIN32
// On Windows the six files lie beside the exe: its own folder, in UTF-8.
std::string program_folder() {
  std::wstring exe(32768, L'\0');
  const DWORD n =
      GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
  // A return equal to the buffer size means the path was cut short, so it counts as unknown.
  if (n == 0 || n >= exe.size()) return "";
  exe.resize(exe.find_last_of(L"\\/", n));
  // The first call only measures. The length is passed explicitly, so no terminator is counted in
  // the size.
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, exe.data(), static_cast<int>(exe.size()),
                          nullptr, 0, nullptr, nullptr);
  std::string folder(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, exe.data(), static_cast<int>(exe.size()),
                      folder.data(), size, nullptr, nullptr);
  return folder;
}

std::string installed_data_folder() { return program_folder(); }
#else
std::string program_folder() {
  std::error_code error;
  const std::filesystem::path exe =
      std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || exe.empty()) return "";
  return exe.parent_path().string();
}

std::string installed_data_folder() {
  const std::string relative = ARKENTA_DATA_FROM_BIN;
  if (relative.empty()) return "";
  const std::string exe_folder = program_folder();
  if (exe_folder.empty()) return "";
  // Resolves ".." by text alone: /opt/a/bin with ../share/games/arkenta gives
  // /opt/a/share/games/arkenta.
  return (std::filesystem::path(exe_folder) / relative)
      .lexically_normal()
      .string();
}
#endif

bool folder_holds_data_files(const std::string& folder) {
  const auto exists = [&](const char* name) {
    struct stat info;
    const std::string path =
        folder.empty() ? std::string(name) : folder + "/" + name;
    return stat(path.c_str(), &info) == 0;
  };
  for (int type = 0; type < OFFERED_SOLID_COUNT; ++type) {
    if (!exists(SOLID_RECORDS[type].file_name)) return false;
  }
  return exists(SHAPES_FILE_NAME);
}

DataFolderChoice find_data_folder() {
  return choose_data_folder(std::getenv(DATA_DIR_VARIABLE), program_folder(),
                            installed_data_folder(), folder_holds_data_files);
}

bool search_data_folder(DataFolderChoice* choice, std::string* problem) {
  *choice = find_data_folder();
  // For the other sources *problem is left untouched, even when nothing was found.
  if (choice->source != DataFolderSource::ENVIRONMENT) return true;
  *problem = environment_folder_problem(choice->folder);
  return problem->empty();
}

std::string environment_folder_problem(const std::string& folder) {
  // Built before stat, so that its allocations cannot disturb the errno read below.
  const std::string named =
      "the data folder " + folder + " named by " + DATA_DIR_VARIABLE;
  struct stat info;
  if (stat(folder.c_str(), &info) != 0) {
    return named + (errno == ENOENT ? " does not exist"
                                    : std::string(" cannot be used: ") +
                                          std::strerror(errno));
  }
  if (!S_ISDIR(info.st_mode)) return named + " is not a folder";
  return "";
}

void use_data_folder(const std::string& folder) { folder_in_use = folder; }

const std::string& data_folder() { return folder_in_use; }

std::string data_file_path(const std::string& file_name) {
  if (folder_in_use.empty()) return file_name;
  // A folder given as "/x/" yields "/x/akshapes.dat", without a doubled slash.
  if (folder_in_use.back() == '/') return folder_in_use + file_name;
  return folder_in_use + "/" + file_name;
}

}  // namespace arkenta
