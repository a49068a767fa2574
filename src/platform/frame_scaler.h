// Scaling the 640 x 350 picture (32-bit colours) to the size it is shown at:
// an integer upscale by nearest neighbour first, so pixels stay crisp, then
// linear interpolation the rest of the way. Done on the CPU so that a window
// costs the same on every machine, with or without graphics acceleration.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen_size.h"

namespace arkenta {

// The precomputed taps for one output size.
struct ScalePlan {
  int width = 0, height = 0;
  int scale_x = 1, scale_y = 1;  // the integer upscale before interpolation
  // Per output column / row: the two source pixels and the weight of the
  // second, 0-256.
  std::vector<int16_t> x0, x1, y0, y1;
  std::vector<uint16_t> fx, fy;
};

ScalePlan make_scale_plan(int width, int height);

// Scales a 640 x 350 picture into out (plan.width x plan.height pixels, rows
// pitch pixels apart). scratch holds the rows scaled across.
void scale_picture(const uint32_t* picture, const ScalePlan& plan,
                   uint32_t* out, int pitch, std::vector<uint32_t>* scratch);

}  // namespace arkenta
