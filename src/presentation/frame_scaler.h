// Scaling the 640 x 350 picture (32-bit colours) to the size it is shown at:
// an integer upscale by nearest neighbour first, so pixels stay crisp, then
// linear interpolation the rest of the way. Done on the CPU so that a window
// costs the same on every machine, with or without graphics acceleration.
// Any rectangle of the output can be scaled alone, with exactly the result
// the whole picture would give there, so that a frame that changed a little
// costs a little.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/pixel_rect.h"
#include "pc/screen_size.h"
#include "presentation/palette_rgba.h"

namespace arkenta {

// The precomputed taps for one output size.
struct ScalePlan {
  int width = 0, height = 0;
  int scale_x = 1, scale_y = 1;  // the integer upscale before interpolation
  // Per output column / row: the two source pixels and the weight of the
  // second, 0-256.
  std::vector<int16_t> x0, x1, y0, y1;
  std::vector<uint16_t> fx, fy;
  // Whether an axis is a whole multiple of the picture: no interpolation.
  bool whole_x = true, whole_y = true;
};

ScalePlan make_scale_plan(int width, int height);

// Scales a 640 x 350 picture into out (plan.width x plan.height pixels, rows
// pitch pixels apart). scratch holds the rows scaled across.
void scale_picture(const uint32_t* picture, const ScalePlan& plan,
                   uint32_t* out, int pitch, std::vector<uint32_t>* scratch);

// The output pixels that read any picture pixel of `source`: the part of the
// output to scale again when those picture pixels changed. Empty if none.
PixelRect scaled_rect(const ScalePlan& plan, const PixelRect& source);

// Scales only the output pixels of `part` (inside the plan's size) into out,
// which is the output's top left pixel as for scale_picture; every other
// output pixel is left as it is.
void scale_picture_part(const uint32_t* picture, const ScalePlan& plan,
                        const PixelRect& part, uint32_t* out, int pitch,
                        std::vector<uint32_t>* scratch);

// The same for the picture as colour indices through a palette, for a plan
// whose width is a whole multiple of the picture's (plan.whole_x): rows are
// converted as they are scaled, so no 32-bit picture is kept. The result is
// exactly scale_picture_part of the converted picture.
void scale_indexed_part(const uint8_t* pixels, const PaletteLookup& lookup,
                        const ScalePlan& plan, const PixelRect& part,
                        uint32_t* out, int pitch,
                        std::vector<uint32_t>* scratch);

}  // namespace arkenta
