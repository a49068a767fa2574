// The data folder search: which folders hold all six files, and the
// variable's value, decide the folder (or that none was found, so that the
// current folder's missing file is reported as it always was).
#include "shapes/data_folder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/temp_folder.h"

namespace arkenta {
namespace {

constexpr const char* BESIDE = "/opt/arkenta/games";
constexpr const char* INSTALLED = "/opt/arkenta/share/games/arkenta";

struct SearchCase {
  const char* what;
  const char* environment;        // null: unset
  std::set<std::string> holding;  // folders holding all six ("" current)
  bool exe_known;                 // the executable's folder was found
  DataFolderSource source;
  std::string folder;
};

TEST(DataFolderSearch, FolderChosenInOrder) {
  using S = DataFolderSource;
  const SearchCase cases[] = {
      {"the variable wins over a full current folder",
       "/data",
       {"", INSTALLED},
       true,
       S::ENVIRONMENT,
       "/data"},
      {"the variable is taken even when its folder holds nothing",
       "/nothing",
       {"", INSTALLED},
       true,
       S::ENVIRONMENT,
       "/nothing"},
      {"an empty variable counts as unset",
       "",
       {"", INSTALLED},
       true,
       S::CURRENT,
       ""},
      {"a full current folder before the installed one",
       nullptr,
       {"", INSTALLED},
       true,
       S::CURRENT,
       ""},
      {"the installed folder when the current one lacks files",
       nullptr,
       {INSTALLED},
       true,
       S::INSTALLED,
       INSTALLED},
      {"the program's own folder after the current one",
       nullptr,
       {"", BESIDE, INSTALLED},
       true,
       S::CURRENT,
       ""},
      {"the program's own folder before the installed one",
       nullptr,
       {BESIDE, INSTALLED},
       true,
       S::BESIDE,
       BESIDE},
      {"none holds them", nullptr, {}, true, S::NOT_FOUND, ""},
      {"the executable's folder unknown",
       nullptr,
       {BESIDE, INSTALLED},
       false,
       S::NOT_FOUND,
       ""},
  };
  for (const SearchCase& c : cases) {
    const DataFolderChoice choice = choose_data_folder(
        c.environment, c.exe_known ? BESIDE : "", c.exe_known ? INSTALLED : "",
        [&](const std::string& folder) { return c.holding.count(folder) > 0; });
    EXPECT_EQ(choice.source, c.source) << c.what;
    EXPECT_EQ(choice.folder, c.folder) << c.what;
  }
}

TEST(DataFolderSearch, FilePathsInTheFolderInUse) {
  use_data_folder("");
  EXPECT_EQ(data_file_path("akobj04.dat"), "akobj04.dat");
  use_data_folder("/usr/share/games/arkenta");
  EXPECT_EQ(data_file_path("akobj04.dat"),
            "/usr/share/games/arkenta/akobj04.dat");
  use_data_folder("/data/");
  EXPECT_EQ(data_file_path("akshapes.dat"), "/data/akshapes.dat");
  use_data_folder("");
}

struct ProgramRun {
  int status = -1;
  std::string output;  // standard output and standard error
};

// The command run in `folder` with no display, so that the game stops at
// its window once it has found its data.
ProgramRun run_in(const std::filesystem::path& folder,
                  const std::string& command) {
  ProgramRun r;
  FILE* pipe = popen(("cd '" + folder.string() +
                      "' && env -u ARKENTA_DATA_DIR -u DISPLAY -u "
                      "WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                      command + " 2>&1")
                         .c_str(),
                     "r");
  if (pipe == nullptr) return r;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    r.output.append(buffer, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Started from a folder of no data files, the programs of the build find the
// six files lying beside them; a copy of the game alone in a folder says
// that a data file is missing, as it always has.
TEST(DataFolderSearch, ProgramsFindTheFilesBesideThem) {
  namespace fs = std::filesystem;
  TempFolder away("away", TempFolder::Enter::NO);
  const fs::path lone = away.path() / "lone";
  fs::create_directory(lone);
  fs::copy_file(ARKENTA_EXE, lone / "arkenta");
  // A record that keeps single answers: its report draws their nets.
  std::ofstream(away.path() / "anna.txt")
      << "arkenta results 2\n"
         "answer 2026-12-24 10:15:30, hexahedron, medium, question 5, chose "
         "B, wrong, 4.2 s, practice, player Anna\n";
  const struct {
    std::string command;
    int status;
    std::string says, says_not;
  } cases[] = {
      {ARKENTA_EXE, 1, "cannot open a window", "data file is missing"},
      {std::string(ARKENTA_SHEETS_EXE) + " --report anna.txt -o class.pdf", 0,
       "", "no data folder"},
      {std::string(ARKENTA_SHEETS_EXE) +
           " --type 1 --level easy --questions 1 -o sheet.pdf",
       0, "", "no data folder"},
      {(lone / "arkenta").string(), 1,
       "An Arkenta data file is missing.  Please check that Arkenta\n"
       "has been installed in the current directory.\n",
       "cannot open a window"},
  };
  for (const auto& c : cases) {
    const ProgramRun r = run_in(away.path(), c.command);
    EXPECT_EQ(r.status, c.status) << c.command << ": " << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos)
        << c.command << ": " << r.output;
    EXPECT_EQ(r.output.find(c.says_not), std::string::npos)
        << c.command << ": " << r.output;
  }
}

}  // namespace
}  // namespace arkenta
