// Text in the PC character set (what draw_text shows and what typed keys
// give) turned into UTF-8 (what the record keeps) and back.
#pragma once

#include <string>

namespace arkenta {

// Each code (1-255) as the character it shows.
std::string utf8_of_pc_text(const std::string& pc);
// Each character as the code that shows it; one the set lacks becomes '?'.
std::string pc_text_of_utf8(const std::string& utf8);

}  // namespace arkenta
