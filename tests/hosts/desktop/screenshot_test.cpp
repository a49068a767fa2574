// Screenshot file names: the local time, unique within a second and in
// order, and a plain error for folders that cannot take one.
#include "hosts/desktop/screenshot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "pc/screen_size.h"
#include "support/temp_folder.h"

namespace arkenta {
namespace {

namespace fs = std::filesystem;

std::time_t local_time(int year, int month, int day, int h, int m, int s) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// A screenshot of a blank picture.
bool shoot(const std::string& folder, std::time_t when, std::string* path,
           std::string* error) {
  static const std::vector<uint8_t> pixels(SCREEN_PIXELS, 0);
  static const uint8_t palette[16] = {};
  return save_screenshot_in(folder, when, pixels.data(), palette, path, error);
}

class Screenshot : public ::testing::Test {
 protected:
  TempFolder folder_{"shots", TempFolder::Enter::NO};
  const std::string dir = folder_.path().string();
};

TEST_F(Screenshot, NamesCarryTheLocalTimeStayUniqueAndSortInOrder) {
  const std::time_t when = local_time(2026, 1, 2, 3, 4, 5);
  std::string path, error;
  for (const char* want :
       {"/arkenta-20260102-030405.png", "/arkenta-20260102-030405-002.png",
        "/arkenta-20260102-030405-003.png"}) {
    ASSERT_TRUE(shoot(dir, when, &path, &error)) << error;
    EXPECT_EQ(path, dir + want);
  }
  // The tenth sorts after the ninth.
  for (int n = 4; n <= 10; ++n) shoot(dir, when, &path, &error);
  EXPECT_EQ(path, dir + "/arkenta-20260102-030405-010.png");
  EXPECT_LT(dir + "/arkenta-20260102-030405-009.png", path);
}

TEST_F(Screenshot, ANameTakenByALinkIsPassedOverAndItsTargetUntouched) {
  const std::time_t when = local_time(2026, 1, 2, 3, 4, 5);
  const std::string target = dir + "/someone-elses";
  fs::create_symlink(target, dir + "/arkenta-20260102-030405.png");
  std::string path, error;
  ASSERT_TRUE(shoot(dir, when, &path, &error)) << error;
  EXPECT_EQ(path, dir + "/arkenta-20260102-030405-002.png");
  EXPECT_FALSE(fs::exists(target));
  EXPECT_GT(fs::file_size(path), 0u);
}

TEST_F(Screenshot, ATimeTheCalendarCannotShowStillGivesAName) {
  std::string path, error;
  ASSERT_TRUE(
      shoot(dir, std::numeric_limits<std::time_t>::max(), &path, &error))
      << error;
  EXPECT_EQ(fs::path(path).parent_path(), fs::path(dir));
  EXPECT_EQ(path.rfind(dir + "/arkenta-", 0), 0u) << path;
}

TEST_F(Screenshot, FoldersThatCannotTakeOneGiveAMessageNotAnException) {
  fs::create_symlink(dir + "/loop", dir + "/loop");
  const std::string cases[] = {
      dir + "/missing",
      dir + "/loop",
      dir + "/" + std::string(5000, 'x'),
  };
  for (const std::string& folder : cases) {
    std::string path, error;
    bool ok = true;
    EXPECT_NO_THROW(ok = shoot(folder, 0, &path, &error))
        << folder.substr(0, 80);
    EXPECT_FALSE(ok) << folder.substr(0, 80);
    EXPECT_EQ(error.rfind(folder, 0), 0u) << error.substr(0, 80);
    EXPECT_GT(error.size(), folder.size() + 2) << "no reason given";
  }
}

// A folder inside one the user may not enter: the system's reason, no
// exception. Root enters every folder, so as root the check runs in a child
// that has become an ordinary user.
TEST_F(Screenshot, AFolderInsideOneTheUserCannotEnterGivesTheReason) {
  const std::string locked = dir + "/locked", folder = locked + "/shots";
  fs::create_directories(folder);
  ASSERT_EQ(chmod(locked.c_str(), 0700), 0);
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  }
  // 0: refused with the reason; 1: a name was given; 2: another message;
  // 3: could not become an ordinary user; 4: an exception.
  const auto check = [&folder]() -> int {
    std::string path, error;
    try {
      if (shoot(folder, 0, &path, &error)) return 1;
    } catch (...) {
      return 4;
    }
    return error.rfind(folder + ": Permission denied", 0) == 0 ? 0 : 2;
  };
  int result;
  if (geteuid() != 0) {
    result = check();
  } else {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const uid_t nobody = 65534;
      if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(3);
      _exit(check());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    result = WEXITSTATUS(status);
  }
  chmod(locked.c_str(), 0700);  // so that the folder can be removed
  EXPECT_EQ(result, 0);
}

// Where screenshots go, for each way of starting: a home with a Pictures
// folder, a translated pictures folder named in user-dirs.dirs, and
// another folder to start from.
TEST(ScreenshotFolder, TheVariableElseThePicturesFolderFromHomeElseHere) {
  TempFolder root{"places", TempFolder::Enter::NO};
  const std::string home = root.path().string() + "/home";
  const std::string config = root.path().string() + "/config";
  const std::string elsewhere = root.path().string() + "/elsewhere";
  for (const std::string& folder :
       {home + "/Pictures", home + "/Bilder", elsewhere, config})
    fs::create_directories(folder);
  {
    std::ofstream dirs(config + "/user-dirs.dirs");
    dirs << "# written by xdg-user-dirs-update\n"
            "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
            "  XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  }
  const std::string no_config = root.path().string() + "/none";
  const std::string gone = home + "/Fotos";
  struct Case {
    const char* what;
    const char* screenshots;
    const char* pictures;
    std::string config_home;
    std::string current;
    std::string want;
  };
  const Case cases[] = {
      {"the variable wins", "/shots", nullptr, config, home, "/shots"},
      {"an empty variable is unset", "", nullptr, no_config, home,
       home + "/Pictures"},
      {"from home: ~/Pictures", nullptr, nullptr, no_config, home,
       home + "/Pictures"},
      {"from home: user-dirs.dirs", nullptr, nullptr, config, home,
       home + "/Bilder"},
      {"from home: $XDG_PICTURES_DIR", nullptr, elsewhere.c_str(), config, home,
       elsewhere},
      {"a pictures folder that is gone", nullptr, gone.c_str(), config, home,
       home + "/Pictures"},
      {"home named another way", nullptr, nullptr, config, home + "/./",
       home + "/Bilder"},
      {"from a shell elsewhere: here", nullptr, nullptr, config, elsewhere,
       "."},
  };
  for (const Case& c : cases) {
    ScreenshotPlaces places;
    places.screenshots = c.screenshots;
    places.pictures = c.pictures;
    places.config_home = c.config_home.c_str();
    places.home = home.c_str();
    places.current = c.current;
    EXPECT_EQ(screenshot_folder(places), c.want) << c.what;
  }
  // Without a Pictures folder of any kind: the home folder itself.
  fs::remove(home + "/Pictures");
  ScreenshotPlaces bare;
  bare.config_home = no_config.c_str();
  bare.home = home.c_str();
  bare.current = home;
  EXPECT_EQ(screenshot_folder(bare), home);
}

}  // namespace
}  // namespace arkenta
