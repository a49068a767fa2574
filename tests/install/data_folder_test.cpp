// The data folder search: which folders hold all six files, and the
// variable's value, decide the folder (or that none was found, so that the
// current folder's missing file is reported as it always was).
#include "shapes/data_folder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace arkenta {
namespace {

constexpr const char* INSTALLED = "/opt/arkenta/share/games/arkenta";

struct SearchCase {
  const char* what;
  const char* environment;        // null: unset
  std::set<std::string> holding;  // folders holding all six ("" current)
  bool installed_known;           // the executable's folder was found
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
      {"none holds them", nullptr, {}, true, S::NOT_FOUND, ""},
      {"the executable's folder unknown",
       nullptr,
       {INSTALLED},
       false,
       S::NOT_FOUND,
       ""},
  };
  for (const SearchCase& c : cases) {
    const DataFolderChoice choice = choose_data_folder(
        c.environment, c.installed_known ? INSTALLED : "",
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

}  // namespace
}  // namespace arkenta
