// Which faces of a turned solid are seen: how squarely a face looks at the
// viewer (who looks along +z), and the rules by which a face counts as seen
// in a still picture and while the candidates make their full turn. The
// turning itself is the program's own fixed-point matrix code; these rules
// judge its results.
#pragma once

#include <vector>

#include "solids/vec3.h"

namespace arkenta {

// A face counts as seen when, in some frame of a full turn of the
// candidates, the mean depth of its corners is at most this fraction of the
// solid's inradius toward the viewer (its normal then leans at least about
// 15 degrees toward the viewer).
constexpr double SEEN_FACING = 0.25;

// A face counts as readable in a still picture when it faces the viewer at
// least this much: its picture keeps this share of its true area.
constexpr double PRINTED_FACING = 0.25;

// How squarely face f of a solid centred on the origin looks at the viewer:
// -1 straight at, +1 straight away.
double facing(const std::vector<std::vector<Vec3>>& points, int corners, int f);

// The sum of the corners' depths (world units) at or below which a face of
// the closed solid, whose points these are, counts as seen.
double seen_depth_limit(const std::vector<Vec3>& face, int corners);

}  // namespace arkenta
