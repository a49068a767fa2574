// The size of the picture the display adapter shows: 640 x 350 pixels, one
// colour index each, row by row (pixel (x, y) is y * SCREEN_WIDTH + x).
#pragma once

#include "pc/pixel_rect.h"

namespace arkenta {

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 350;
constexpr int SCREEN_PIXELS = SCREEN_WIDTH * SCREEN_HEIGHT;
constexpr PixelRect WHOLE_PICTURE{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};

}  // namespace arkenta
