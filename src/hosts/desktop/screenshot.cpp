#include "hosts/desktop/screenshot.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/local_time.h"
#include "pc/screen_size.h"
#include "presentation/png_file.h"

namespace arkenta {

namespace {

// stat and stdio rather than std::filesystem and streams: the Windows
// edition links this file too, and those would double the size of its exe.
bool is_folder(const std::string& path) {
  struct stat status;
  return !path.empty() && stat(path.c_str(), &status) == 0 &&
         S_ISDIR(status.st_mode);
}

// XDG_PICTURES_DIR="$HOME/..." or "/..." from user-dirs.dirs, with $HOME
// put in; empty when the file does not name one.
std::string pictures_in_user_dirs(const std::string& file,
                                  const std::string& home) {
  std::FILE* in = std::fopen(file.c_str(), "r");
  if (in == nullptr) return "";
  std::string found;
  const std::string key = "XDG_PICTURES_DIR=\"";
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, in) != nullptr) {
    std::string line = buffer;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key))
      continue;
    const size_t end = line.rfind('"');
    if (end <= start + key.size()) continue;
    std::string value =
        line.substr(start + key.size(), end - start - key.size());
    if (value.rfind("$HOME", 0) == 0) {
      value = home + value.substr(5);
    } else if (value.empty() || value[0] != '/') {
      continue;  // the file allows only these two forms
    }
    found = value;  // the last line that names it counts
  }
  std::fclose(in);
  return found;
}

bool runs_in(const std::string& current, const std::string& home) {
  struct stat a, b;
  return !current.empty() && !home.empty() && stat(current.c_str(), &a) == 0 &&
         stat(home.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

}  // namespace

std::string screenshot_folder(const ScreenshotPlaces& places) {
  if (places.screenshots != nullptr && *places.screenshots != 0)
    return places.screenshots;
  const std::string home = places.home != nullptr ? places.home : "";
  if (!runs_in(places.current, home)) return ".";
  std::string pictures = places.pictures != nullptr ? places.pictures : "";
  if (pictures.empty()) {
    const std::string config =
        places.config_home != nullptr && *places.config_home != 0
            ? places.config_home
            : home + "/.config";
    pictures = pictures_in_user_dirs(config + "/user-dirs.dirs", home);
  }
  if (is_folder(pictures)) return pictures;
  if (is_folder(home + "/Pictures")) return home + "/Pictures";
  return home;
}

bool save_screenshot_in(const std::string& folder, std::time_t when,
                        const uint8_t* pixels, const uint8_t* palette,
                        std::string* path, std::string* error) {
  std::string stamp = local_time_text(when, "arkenta-%Y%m%d-%H%M%S");
  if (stamp.empty())
    stamp = "arkenta-" + std::to_string(static_cast<long long>(when));
  for (int n = 1; n < 1000; ++n) {
    char number[8] = "";
    if (n > 1) std::snprintf(number, sizeof number, "-%03d", n);
    const std::string candidate = folder + "/" + stamp + number + ".png";
    // Saved only under a name not yet taken, so two screenshots in one
    // second never overwrite each other (nor anything else).
    int failure = 0;
    std::string why;
    if (write_indexed_png(candidate, pixels, SCREEN_WIDTH, SCREEN_HEIGHT,
                          palette, &why, SAVE_NEW_ONLY, &failure)) {
      *path = candidate;
      return true;
    }
    if (failure != EEXIST) {
      *error = failure != 0 ? folder + ": " + std::strerror(failure) : why;
      return false;
    }
  }
  *error = folder + ": no free screenshot name";
  return false;
}

void save_screenshot(const uint8_t* pixels, const uint8_t* palette) {
  ScreenshotPlaces places;
  places.screenshots = std::getenv("ARKENTA_SCREENSHOTS");
  places.pictures = std::getenv("XDG_PICTURES_DIR");
  places.config_home = std::getenv("XDG_CONFIG_HOME");
#ifndef _WIN32
  // Windows has no pictures folder of this kind: its screenshots go to the
  // working folder, as they always have.
  places.home = std::getenv("HOME");
  char current[4096];
  if (getcwd(current, sizeof current) != nullptr) places.current = current;
#endif
  const std::string folder = screenshot_folder(places);
  std::string path, error;
  if (save_screenshot_in(folder, std::time(nullptr), pixels, palette, &path,
                         &error)) {
    std::fprintf(stderr, "arkenta: screenshot saved to %s\n", path.c_str());
    return;
  }
  std::fprintf(stderr, "arkenta: cannot save the screenshot: %s\n",
               error.c_str());
}

}  // namespace arkenta
