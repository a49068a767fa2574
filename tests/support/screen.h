// The screen at one moment, as the user sees it: the page on view and the
// palette.
#pragma once

#include <cstdint>
#include <vector>

namespace arkenta {

struct Screen {
  std::vector<uint8_t> pixels;  // 640 x 350 colour indices
  uint8_t palette[16];
  int shown_page;

  uint8_t at(int x, int y) const { return pixels[y * 640 + x]; }
};

// A copy of the screen now. Needs an installed host.
Screen capture_screen();

// The pixels of the page on view now (640 x 350, not a copy).
const uint8_t* shown();

}  // namespace arkenta
