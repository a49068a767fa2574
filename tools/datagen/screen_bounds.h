// Floating-point estimates of where the net and the candidates land on the
// screen, used to size and place the nets. The checker proves the result with
// the program's own fixed-point code.
#pragma once

#include <vector>

#include "display/screen_layout.h"
#include "geometry/view.h"
#include "net_layout.h"
#include "quiz/quiz_motion.h"

namespace arkenta::datagen {

// The net's view as the view mapping sees it: its columns and rows (whose
// ratio is the aspect that stretches the window's height, by
// VERTICAL_STRETCH too) and the pixel spans its scales are taken over.
constexpr double NET_VIEW_COLUMNS = NET_VIEW.right - NET_VIEW.left + 1;
constexpr double NET_VIEW_ROWS = NET_VIEW.bottom - NET_VIEW.top + 1;
constexpr double NET_VIEW_WIDTH_SPAN = NET_VIEW.right - NET_VIEW.left;
constexpr double NET_VIEW_HEIGHT_SPAN = NET_VIEW.bottom - NET_VIEW.top;

// Pixels kept free at the viewport borders while sizing and placing.
constexpr double MIN_NET_MARGIN = 4;
constexpr double MIN_SLOT_MARGIN = 3;

// The largest scale at which a solid, given at circumradius 1 in its folded
// position, stays inside its slot in every orientation: its circumscribed
// sphere, through the slot's own fixed-point mapping, keeps MIN_SLOT_MARGIN.
double largest_solid_scale(int type,
                           const std::vector<std::vector<Vec3>>& points);
// The largest scale at which the flat net, given at scale 1, fits its window.
double largest_net_scale(int type, const std::vector<std::vector<Vec3>>& flat);

// The quiz's current matrix, kept in floating point with the program's
// conventions: points are row vectors, each rotation acts before the earlier
// ones.
struct FloatMatrix {
  double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  void rotate(double degrees, int axis);
  Vec3 apply(Vec3 p) const;
};

// Places the flat net (plan->dx, plan->dy) so that the whole fold-up
// animation keeps the widest margin; returns that margin in pixels (negative
// if no placement fits).
double place_for_animation(NetPlan* plan);

}  // namespace arkenta::datagen
