// How squarely a face looks at the viewer, and the depth that makes it seen.
#include "solids/seen_faces.h"

namespace arkenta {

double facing(const std::vector<std::vector<Vec3>>& points, int corners,
              int f) {
  Vec3 c{};
  for (int k = 0; k < corners; ++k) c = c + points[f][k];
  const double length = norm(c);
  return length > 0 ? c.z / length : 0;
}

double seen_depth_limit(const std::vector<Vec3>& face, int corners) {
  Vec3 c{};
  for (int k = 0; k < corners; ++k) c = c + face[k];
  const double inradius = norm((1.0 / corners) * c);
  return -SEEN_FACING * inradius * corners;
}

}  // namespace arkenta
