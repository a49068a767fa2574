#include "platform/window/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/png_file.h"
#include "platform/screen_size.h"

namespace arkenta {

bool screenshot_path(const std::string& folder, std::time_t when,
                     std::string* path, std::string* error) {
  char stamp[48];
  std::tm local;
  const bool dated =
      localtime_r(&when, &local) != nullptr &&
      std::strftime(stamp, sizeof stamp, "arkenta-%Y%m%d-%H%M%S", &local) > 0;
  if (!dated) {
    std::snprintf(stamp, sizeof stamp, "arkenta-%lld",
                  static_cast<long long>(when));
  }
  for (int n = 1; n < 1000; ++n) {
    char number[8] = "";
    if (n > 1) std::snprintf(number, sizeof number, "-%03d", n);
    const std::string candidate = folder + "/" + stamp + number + ".png";
    // Claim the name ("x": fail if it exists), so two screenshots in one
    // second never overwrite each other.
    if (FILE* f = std::fopen(candidate.c_str(), "wx")) {
      std::fclose(f);
      *path = candidate;
      return true;
    }
    if (errno != EEXIST) {
      *error = folder + ": " + std::strerror(errno);
      return false;
    }
  }
  *error = folder + ": no free screenshot name";
  return false;
}

void save_screenshot(const uint8_t* pixels, const uint8_t* palette) {
  const char* env = std::getenv("ARKENTA_SCREENSHOTS");
  const std::string folder = env != nullptr && *env != 0 ? env : ".";
  std::string path, error;
  if (screenshot_path(folder, std::time(nullptr), &path, &error) &&
      write_indexed_png(path, pixels, SCREEN_WIDTH, SCREEN_HEIGHT, palette,
                        &error)) {
    std::fprintf(stderr, "arkenta: screenshot saved to %s\n", path.c_str());
    return;
  }
  std::fprintf(stderr, "arkenta: cannot save the screenshot: %s\n",
               error.c_str());
}

}  // namespace arkenta
