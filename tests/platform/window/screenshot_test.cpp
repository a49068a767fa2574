// Screenshot file names: the local time, unique within a second.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "platform/window/window_host.h"

namespace arkenta {
namespace {

TEST(Screenshot, NamesCarryTheLocalTimeAndStayUnique) {
  const std::string dir = ::testing::TempDir() + "shots_unique";
  // Files of an earlier run would otherwise stay, since create_directory keeps an existing folder.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directory(dir);
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 2;
  t.tm_hour = 3;
  t.tm_min = 4;
  t.tm_sec = 5;
  // Lets mktime work out daylight saving itself, so the name shows 03:04:05 in the local zone.
  t.tm_isdst = -1;
  const std::time_t when = std::mktime(&t);
  EXPECT_EQ(screenshot_path(dir, when), dir + "/arkenta-20260102-030405.png");
  // The same second again: the suffix starts at 2, though the test writes no file in between.
  EXPECT_EQ(screenshot_path(dir, when), dir + "/arkenta-20260102-030405-2.png");
  EXPECT_EQ(screenshot_path(dir, when), dir + "/arkenta-20260102-030405-3.png");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace arkenta
