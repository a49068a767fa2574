// Screenshots: the frame on view saved as an indexed 640 x 350 PNG under a
// name of its own, with a line on standard error saying where, or why not.
//
// The folder: $ARKENTA_SCREENSHOTS when set and not empty; else, when the
// program runs in the home folder (as a menu entry starts it), the folder
// where pictures go: $XDG_PICTURES_DIR, or XDG_PICTURES_DIR of
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/ when unset), when it is a
// folder; else ~/Pictures when it is a folder; else the home folder. Else,
// started from a shell in some other folder, the current folder.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace arkenta {

// Saves the frame as a new file arkenta-YYYYMMDD-HHMMSS.png in the folder
// (the local time; the seconds since 1970 when the calendar cannot show it),
// with -002, -003 ... added when that name is taken, and sets *path. No file
// that exists is ever replaced. False, with *error saying why (the folder
// first), when the folder cannot take one.
bool save_screenshot_in(const std::string& folder, std::time_t when,
                        const uint8_t* pixels, const uint8_t* palette,
                        std::string* path, std::string* error);

// What the screenshots' folder is chosen from; a null pointer is a variable
// that is not set.
struct ScreenshotPlaces {
  const char* screenshots = nullptr;  // $ARKENTA_SCREENSHOTS
  const char* pictures = nullptr;     // $XDG_PICTURES_DIR
  const char* config_home = nullptr;  // $XDG_CONFIG_HOME
  const char* home = nullptr;         // $HOME
  std::string current;                // the working folder
};

// The folder screenshots go into, as the header describes; "." for the
// working folder.
std::string screenshot_folder(const ScreenshotPlaces& places);

// Saves the frame: 640 x 350 colour indices and 16 6-bit palette values.
void save_screenshot(const uint8_t* pixels, const uint8_t* palette);

}  // namespace arkenta
