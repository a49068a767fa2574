// A net of a solid as a spanning tree of its faces, and its folding: where
// every face record's points lie at each fold position, from the flat net
// in the picture plane (t = 0) to the closed solid in its pose (t = 1).
#pragma once

#include <vector>

#include "solids/regular_solids.h"

namespace arkenta {

struct NetPlan {
  int type = 0;
  int root = 0;
  std::vector<int> parent;  // parent face in the tree, -1 for the root
  double turn = 0;          // radians: the net's turn within its plane
  Mat3 pose;                // the closed solid's orientation
  double scale = 1;         // circumradius of the solid
  double dx = 0, dy = 0;    // where the root face's centre lies when flat
};

// The points of every face record at fold position t (0 flat, 1 folded), in
// world coordinates: corners first, then edge midpoints.
std::vector<std::vector<Vec3>> folded_points(const NetPlan& plan, double t);

}  // namespace arkenta
