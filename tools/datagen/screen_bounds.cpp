/*
 * Sizes a solid and its flat net for the screen and chooses where the net lies, all in doubles and
 * measured in pixels. The solid's scale comes from a bisection against sphere_margin, the net's
 * from dividing the free window by the net's extent. The placement replays the fold-up with one
 * matrix per frame, tries a grid of offsets and writes the chosen one into the plan. Vertical
 * window bounds hold for -y, so y changes sign on its way to a row.
 */
#include "screen_bounds.h"

#include <algorithm>
#include <cmath>

#include "screen_check.h"

namespace arkenta::datagen {

namespace {

const double NET_ASPECT = NET_VIEW_ROWS / NET_VIEW_COLUMNS;

struct NetArea {
  double a, b, c, d;  // x bounds and the stretched bounds of -y
  double columns_per_unit() const { return NET_VIEW_WIDTH_SPAN / (b - a); }
  double rows_per_unit() const { return NET_VIEW_HEIGHT_SPAN / (d - c); }
};

NetArea net_window(int type) {
  const NetWindow& info = SOLID_RECORDS[type].window;
  return {info.net_x_min, info.net_x_max,
          info.net_y_min * NET_ASPECT * VERTICAL_STRETCH,
          info.net_y_max * NET_ASPECT * VERTICAL_STRETCH};
}

}  // namespace

// Needs at least one point away from the origin, because the upper bound of the search divides by
// the farthest distance.
double largest_solid_scale(int type,
                           const std::vector<std::vector<Vec3>>& points) {
  double farthest = 0;
  for (const auto& face : points)
    for (Vec3 p : face) farthest = std::max(farthest, norm(p));
  // Rounding each stored coordinate to 1/65536 moves a point by at most this.
  const double stored = std::sqrt(3.0) / 2 / 65536;
  // The rounding error is added after scaling, since it stays the same size however large the
  // solid is.
  auto fits = [&](double scale) {
    return sphere_margin(type, scale * farthest + stored).pixels >=
           MIN_SLOT_MARGIN;
  };
  // low only ever moves to a scale that passed and high to one that failed, so returning low errs
  // on the fitting side. If nothing passes, the result shrinks to 0.
  double low = 0,
         high = 2 * SOLID_RECORDS[type].window.solid_half_width / farthest;
  for (int i = 0; i < 60; ++i) {
    const double mid = (low + high) / 2;
    (fits(mid) ? low : high) = mid;
  }
  return low;
}

double largest_net_scale(int type, const std::vector<std::vector<Vec3>>& flat) {
  const NetArea w = net_window(type);
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const auto& face : flat)
    for (Vec3 p : face) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
  const double width = (x1 - x0) * w.columns_per_unit();
  const double height = (y1 - y0) * w.rows_per_unit();
  // Only the net's extent counts here, not its position. A net 100 pixels wide at scale 1 in a
  // span of 208 may grow to (208 - 2 * 4) / 100 = 2; the tighter direction decides.
  return std::min((NET_VIEW_WIDTH_SPAN - 2 * MIN_NET_MARGIN) / width,
                  (NET_VIEW_HEIGHT_SPAN - 2 * MIN_NET_MARGIN) / height);
}

void FloatMatrix::rotate(double degrees, int axis) {
  const double t = degrees * M_PI / 180;
  const double c = std::cos(t), s = std::sin(t);
  // Axis 1 mixes rows 1 and 2, axis 2 rows 2 and 0, and any other value rows 0 and 1. From the
  // identity, 90 degrees with axis 3 makes row 0 (0, 1, 0), so apply takes (1, 0, 0) to (0, 1, 0).
  const int p = axis == 1 ? 1 : axis == 2 ? 2 : 0;
  const int q = axis == 1 ? 2 : axis == 2 ? 0 : 1;
  for (int j = 0; j < 4; ++j) {
    const double a = m[p][j], b = m[q][j];
    m[p][j] = a * c + b * s;
    m[q][j] = b * c - a * s;
  }
}

Vec3 FloatMatrix::apply(Vec3 p) const {
  return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
          p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
          p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
}

double place_for_animation(NetPlan* plan) {
  const NetArea w = net_window(plan->type);
  // Folding without an offset lets the 21 stages be computed once and shared by all trial
  // placements.
  NetPlan base = *plan;
  base.dx = base.dy = 0;
  std::vector<std::vector<std::vector<Vec3>>> stages;
  for (int s = 0; s <= 20; ++s) stages.push_back(folded_points(base, s / 20.0));
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (const auto& face : stages[0])
    for (Vec3 p : face) {
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
  // The placements that keep the flat net inside its window.
  const double mx = MIN_NET_MARGIN / w.columns_per_unit();
  const double my = MIN_NET_MARGIN / w.rows_per_unit();
  const double dx0 = w.a + mx - x0, dx1 = w.b - mx - x1;
  const double dy0 = -w.d + my - y0, dy1 = -w.c - my - y1;
  if (dx0 > dx1 || dy0 > dy1) return -1e9;
  std::vector<FloatMatrix> frames;
  FloatMatrix m;
  // The matrix is stored before the frame's turns are applied, so frame 0 is seen from the
  // identity.
  for (int i = 0; i < ANIMATION_FRAMES; ++i) {
    frames.push_back(m);
    animation_turns(i, [&](double a, int axis) { m.rotate(a, axis); });
  }
  double best = -1e9, best_score = -1e9;
  const int steps = 8;
  for (int ix = 0; ix <= steps; ++ix)
    for (int iy = 0; iy <= steps; ++iy) {
      const double dx = dx0 + (dx1 - dx0) * ix / steps;
      const double dy = dy0 + (dy1 - dy0) * iy / steps;
      double margin = 1e9;
      for (int i = 0; i < ANIMATION_FRAMES; ++i) {
        const int s = fold_stage_of_frame(i);
        // The offset fades as the net closes: whole at stage 0, three quarters at stage 5, gone at
        // stage 20, where the solid sits about the origin.
        const double k = 1 - s / 20.0;
        for (const auto& face : stages[s])
          for (Vec3 p : face) {
            const Vec3 q = frames[i].apply(p + Vec3{k * dx, k * dy, 0});
            const double col = (q.x - w.a) * w.columns_per_unit();
            const double row = (-q.y - w.c) * w.rows_per_unit();
            margin = std::min({margin, col, NET_VIEW_WIDTH_SPAN - col, row,
                               NET_VIEW_HEIGHT_SPAN - row});
          }
      }
      // Past a comfortable margin, the flat net is best near the middle.
      const double off_centre = std::hypot(
          (ix - steps / 2.0) / steps * (dx1 - dx0) * w.columns_per_unit(),
          (iy - steps / 2.0) / steps * (dy1 - dy0) * w.rows_per_unit());
      // Margins above 10 pixels earn nothing more, and each pixel off centre costs 0.02. A margin
      // of 14 at 50 pixels off scores 9 and loses to a margin of 9.5 in the middle.
      const double score = std::min(margin, 10.0) - 0.02 * off_centre;
      if (score > best_score) {
        best_score = score;
        best = margin;
        plan->dx = dx;
        plan->dy = dy;
      }
    }
  return best;
}

}  // namespace arkenta::datagen
