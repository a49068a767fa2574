// Where the program itself puts every stored point on the screen, computed
// with its own fixed-point matrix, view and projection code.
#pragma once

#include <string>

#include "data_files.h"

namespace arkenta::datagen {

// The tightest distance, in pixels, between a projected point and the border
// of its viewport (negative: outside), with where it happens.
struct ScreenMargin {
  int pixels = 1 << 30;
  std::string where;
  void take(int p, const std::string& w) {
    if (p < pixels) pixels = p, where = w;
  }
};

// Every point of the first `frames` frames of the fold-up animation (all 90
// of them, or just frame 0: the flat net as the quiz shows it), from the
// identity.
ScreenMargin animation_margin(const ObjectData& data, int frames);

// Every point of the closed solid in all three slots, for the given number of
// frames of the question loop after the start rotations.
ScreenMargin candidate_margin(const ObjectData& data, int frames);

// A bound for every frame, however many: each 4-degree step turns the pair
// of matrix rows it changes by a map that shrinks it by a factor below one
// plus a rounding error of less than two units per entry, so those rows
// never grow beyond their start length (or the small fixed point of that
// contraction, if larger). The margin of the envelope of a full continuous
// turn with these lengths therefore holds in every frame. *proof_ok is false
// when the contraction premise does not hold.
ScreenMargin candidate_envelope_margin(const ObjectData& data, bool* proof_ok);

// The tightest margin, over the three slots, of a sphere of the given radius
// about the origin in any orientation of the matrix: its extreme points,
// widened by the rounding of the matrix and of transform_point, go through
// the slot's own mapping. A solid whose circumradius passes fits its slot
// however it is turned.
ScreenMargin sphere_margin(int type, double radius);

}  // namespace arkenta::datagen
