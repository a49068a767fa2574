// Screenshots: the frame on view saved as an indexed 640 x 350 PNG in the
// folder $ARKENTA_SCREENSHOTS names (the working folder when it is unset or
// empty), under a name of its own, with a line on standard error saying
// where, or why not.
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

// Saves the frame: 640 x 350 colour indices and 16 6-bit palette values.
void save_screenshot(const uint8_t* pixels, const uint8_t* palette);

}  // namespace arkenta
