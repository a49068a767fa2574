// The mark on the face a reason speaks of: its outline two pixels wide,
// dashes of black and white in turn, that swap at each blink. Whatever the
// face's colour, half the mark stands out from it, and every pixel of the
// mark changes as it blinks.
#pragma once

#include <cstdint>

#include "display/rasteriser.h"

namespace arkenta {

// The mark's two looks: phase 0 white with black dashes, phase 1 the other
// way round.
constexpr uint8_t MARK_LIGHT = 15;  // white
constexpr uint8_t MARK_DARK = 1;    // black, as every face is outlined
constexpr int16_t MARK_DASH = 6;    // pixels a dash, along the edge

// Draws the mark on draw_page over the convex polygon of `count` corners:
// on its outline and the pixels just inside it.
void draw_face_mark(int16_t count, const ScreenPoint* corners, int phase);

}  // namespace arkenta
