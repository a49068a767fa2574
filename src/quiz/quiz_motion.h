// How the quiz moves what it shows, frame by frame: the candidates' turns and
// the fold-up animation's stages and tilts. The quiz plays this schedule; the
// data-file checker, the preview and the benchmarks follow the same one.
//
// The turns are handed to a rotate(angle in degrees, axis) callable, so the
// schedule serves the program's fixed-point matrix stack (rotate_about_axis)
// and floating-point models of it alike.
#pragma once

#include <cstdint>

#include "geometry/fixed_point.h"

namespace arkenta {

// The candidates start tipped towards the viewer and a little turned.
template <typename Rotate>
void start_turns(Rotate&& rotate) {
  rotate(-10, AXIS_X);
  rotate(10, AXIS_Y);
}

// The turn after every frame of the question loop and of the animation.
template <typename Rotate>
void frame_turn(Rotate&& rotate) {
  rotate(4, AXIS_Y);
}

// The fold-up animation: the net folds up in 21 frames (stages 0 to 20),
// stays closed while it turns, and opens again in the last 21.
constexpr int ANIMATION_FRAMES = 90;
constexpr int16_t fold_stage_of_frame(int frame) {
  if (frame <= 20) return static_cast<int16_t>(frame);
  if (frame <= 68) return 20;
  return static_cast<int16_t>(89 - frame);
}

// The turns after drawing animation frame `frame`. In the first four and the
// last four frames the solid also tilts about x in its own frame: the spin
// so far is taken out and put back around the tilt.
template <typename Rotate>
void animation_turns(int frame, Rotate&& rotate) {
  if (frame <= 3 || frame >= 86) {
    const double tilt = frame <= 3 ? -2.5 : 2.5;
    rotate(frame * -4.0, AXIS_Y);
    rotate(tilt, AXIS_X);
    rotate(frame * 4.0, AXIS_Y);
  }
  frame_turn(rotate);
}

}  // namespace arkenta
