// The polygon area and the clipping that measures two polygons' overlap.
#include "solids/plane_polygons.h"

#include <cmath>

namespace arkenta {

// Sums cross products of successive corners, so the sign of the result carries the winding. The
// overlap measure relies on that sign to bring both polygons to counter-clockwise order, then cuts
// one by each edge line of the other and takes the area of what is left.
double polygon_area(const std::vector<Vec2>& p) {
  double twice = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % p.size()];
    twice += a.x * b.y - a.y * b.x;
  }
  return twice / 2;
}

namespace {

std::vector<Vec2> counter_clockwise(std::vector<Vec2> p) {
  if (polygon_area(p) < 0) std::vector<Vec2>(p.rbegin(), p.rend()).swap(p);
  return p;
}

}  // namespace

double overlap_area(const std::vector<Vec2>& a_in,
                    const std::vector<Vec2>& b_in) {
  // Sutherland-Hodgman: clip a by every edge of b.
  std::vector<Vec2> out = counter_clockwise(a_in);
  const std::vector<Vec2> b = counter_clockwise(b_in);
  for (size_t i = 0; i < b.size() && !out.empty(); ++i) {
    const Vec2 e0 = b[i], e1 = b[(i + 1) % b.size()];
    auto side = [&](Vec2 p) {
      return (e1.x - e0.x) * (p.y - e0.y) - (e1.y - e0.y) * (p.x - e0.x);
    };
    std::vector<Vec2> in;
    in.swap(out);
    for (size_t j = 0; j < in.size(); ++j) {
      const Vec2 p = in[j], q = in[(j + 1) % in.size()];
      const double sp = side(p), sq = side(q);
      if (sp >= 0) out.push_back(p);
      if ((sp >= 0) != (sq >= 0)) {
        // The two signs differ here, so the divisor cannot be zero. With sp = 3 and sq = -1, t is
        // 0.75: the crossing lies three quarters of the way from p to q.
        const double t = sp / (sp - sq);
        out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
      }
    }
  }
  return out.size() < 3 ? 0 : std::fabs(polygon_area(out));
}

}  // namespace arkenta
