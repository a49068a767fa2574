#include "printed_views.h"

#include <algorithm>
#include <cmath>

#include "geometry/fixed_point.h"
#include "shapes/object_types.h"

namespace arkenta::sheets {

namespace {

// The search for the views: tilts and spins on a grid of whole degrees.
constexpr int TILT_LIMIT = 60;
constexpr int ANGLE_STEP = 3;

}  // namespace

PrintedView printed_view(const SolidData& solid, double tilt, double spin,
                         bool from_behind) {
  if (matrix_stack == nullptr) {
    create_matrix_stack();
    load_identity();
  }
  push_matrix();
  load_identity();
  // Each rotation acts before the earlier ones: the solid is spun about its
  // vertical axis, then tilted, then (from behind) turned half round.
  if (from_behind) rotate_about_axis(180, AXIS_Y);
  rotate_about_axis(tilt, AXIS_X);
  rotate_about_axis(spin, AXIS_Y);
  PrintedView view;
  view.points = solid.closed;
  for (auto& face : view.points)
    for (Vec3& p : face) {
      Fixed out[4];
      transform_point(static_cast<Fixed>(std::lround(p.x * 65536)),
                      static_cast<Fixed>(std::lround(p.y * 65536)),
                      static_cast<Fixed>(std::lround(p.z * 65536)), FIXED_ONE,
                      out);
      p = {out[0] / 65536.0, out[1] / 65536.0, out[2] / 65536.0};
    }
  pop_matrix();
  for (int f = 0; f < solid.faces; ++f) {
    double depth = 0;  // the sum of the corners' z, as the renderer judges
    for (int k = 0; k < solid.corners(f); ++k) depth += view.points[f][k].z;
    view.drawn.push_back(depth <= 0);
    view.visible.push_back(depth <= 0 && facing(view.points, solid.corners(f),
                                                f) <= -PRINTED_FACING);
  }
  return view;
}

PrintedViews choose_printed_views(const SolidData& solid) {
  PrintedViews best;
  double best_score = -1;
  for (int tilt = -TILT_LIMIT; tilt <= TILT_LIMIT; tilt += ANGLE_STEP)
    for (int spin = 0; spin < 360; spin += ANGLE_STEP) {
      const PrintedView v = printed_view(solid, tilt, spin, false);
      double score = 1;
      for (int f = 0; f < solid.faces; ++f)
        score =
            std::min(score, std::fabs(facing(v.points, solid.corners(f), f)));
      // Ties go to the gentler tilt, the first spin.
      if (score > best_score + 1e-9 ||
          (score > best_score - 1e-9 && std::abs(tilt) < std::abs(best.tilt))) {
        best_score = std::max(score, best_score);
        best.tilt = tilt;
        best.spin = spin;
      }
    }
  best.front = printed_view(solid, best.tilt, best.spin, false);
  best.back = printed_view(solid, best.tilt, best.spin, true);
  return best;
}

std::vector<bool> visible_in_either(const PrintedViews& views) {
  std::vector<bool> visible(views.front.visible.size());
  for (size_t f = 0; f < visible.size(); ++f)
    visible[f] = views.front.visible[f] || views.back.visible[f];
  return visible;
}

std::string unanswerable_reason(const SolidData& solid,
                                const std::vector<bool>& visible,
                                const uint8_t question[3]) {
  for (int k = 0; k < 3; ++k)
    if (question[k] >= COLOURINGS_PER_TYPE)
      return "it names coloring " + std::to_string(question[k]) +
             ", beyond 199";
  datagen::Colouring looks[3];
  for (int k = 0; k < 3; ++k) {
    std::string why;
    if (!colouring_looks(solid, question[k], &looks[k], &why)) return why;
  }
  // The difference of the quiz, counted on the faces the paper shows.
  datagen::TypeAnalysis printed = solid.analysis;
  printed.seen = visible;
  for (int j = 1; j < 3; ++j)
    if (datagen::difference(printed, looks[0], looks[j]) == 0)
      return "wrong candidate coloring " + std::to_string(question[j]) +
             " looks like a turn of the right one on every face its two "
             "printed views show";
  return "";
}

}  // namespace arkenta::sheets
