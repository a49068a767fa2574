// Which parts of a 640 x 350 picture of colour indices changed between two
// frames, as a few rectangles: what a window has to convert, scale and copy
// again.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/pixel_rect.h"

namespace arkenta {

// Rows that hold no change and lie between two changed rows start a new
// rectangle only when there are at least this many of them: a few rows more
// cost less than a second rectangle, whose scaled edges overlap the first.
constexpr int CHANGE_GAP_ROWS = 8;
// No rectangle is taller: a shape that is wide in its middle and narrow at
// its ends is covered by a few bands that follow its outline.
constexpr int CHANGE_BAND_ROWS = 16;

// The rectangles (in picture pixels, top to bottom, not overlapping) that
// hold every pixel differing between before and after, both 640 x 350
// colour indices. Empty when the two are the same.
void find_changed_rects(const uint8_t* before, const uint8_t* after,
                        std::vector<PixelRect>* rects);
// The same, told that the two are the same outside `area`: only the pixels
// inside it are compared.
void find_changed_rects(const uint8_t* before, const uint8_t* after,
                        const PixelRect& area, std::vector<PixelRect>* rects);

}  // namespace arkenta
