/*
 * Builds a file name from the local time and writes the frame there as a PNG, moving to the next
 * number while the name is taken. save_screenshot picks the folder and reports the result on
 * standard error; a failure is printed and not returned to the caller.
 */
#include "platform/window/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/png_file.h"
#include "platform/screen_size.h"

namespace arkenta {

bool save_screenshot_in(const std::string& folder, std::time_t when,
                        const uint8_t* pixels, const uint8_t* palette,
                        std::string* path, std::string* error) {
  char stamp[48];
  std::tm local;
  const bool dated =
      localtime_r(&when, &local) != nullptr &&
      std::strftime(stamp, sizeof stamp, "arkenta-%Y%m%d-%H%M%S", &local) > 0;
  // With no calendar time, or one too long for stamp, the raw seconds name the file.
  if (!dated) {
    std::snprintf(stamp, sizeof stamp, "arkenta-%lld",
                  static_cast<long long>(when));
  }
  for (int n = 1; n < 1000; ++n) {
    char number[8] = "";
    // The first try has no number, the second ends in -002 and the last in -999.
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
    // Only a taken name is worth another number; a failure of 0 carries no errno, so the writer's
    // own text is used.
    if (failure != EEXIST) {
      *error = failure != 0 ? folder + ": " + std::strerror(failure) : why;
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
  if (save_screenshot_in(folder, std::time(nullptr), pixels, palette, &path,
                         &error)) {
    std::fprintf(stderr, "arkenta: screenshot saved to %s\n", path.c_str());
    return;
  }
  std::fprintf(stderr, "arkenta: cannot save the screenshot: %s\n",
               error.c_str());
}

}  // namespace arkenta
