// Screenshots: the frame on view saved as an indexed 640 x 350 PNG in the
// folder $ARKENTA_SCREENSHOTS names (the working folder when it is unset or
// empty), under a name of its own, with a line on standard error saying
// where, or why not.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace arkenta {

// Claims a new file arkenta-YYYYMMDD-HHMMSS.png in the folder (the local
// time; the seconds since 1970 when the calendar cannot show it), with -002,
// -003 ... added when that name is taken, and sets *path. False, with
// *error saying why (the folder first), when the folder cannot take one.
bool screenshot_path(const std::string& folder, std::time_t when,
                     std::string* path, std::string* error);

// Saves the frame: 640 x 350 colour indices and 16 6-bit palette values.
void save_screenshot(const uint8_t* pixels, const uint8_t* palette);

}  // namespace arkenta
