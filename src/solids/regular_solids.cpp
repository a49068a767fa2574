// The solids built from their corners: the faces found as the
// planes every corner lies behind, and the faces' neighbours.
#include "solids/regular_solids.h"

#include <algorithm>
#include <stdexcept>

namespace arkenta {

namespace {

// The outward normals of the faces: planes through three vertices that have
// every vertex on their inner side.
std::vector<Vec3> face_directions(const std::vector<Vec3>& v) {
  std::vector<Vec3> normals;
  const int n = static_cast<int>(v.size());
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      for (int k = j + 1; k < n; ++k) {
        Vec3 c = cross(v[j] - v[i], v[k] - v[i]);
        if (norm(c) < 1e-9) continue;
        c = normalised(c);
        // The normal is turned away from the origin, which works only while the origin lies inside
        // the solid.
        if (dot(c, v[i]) < 0) c = -1.0 * c;
        bool outer = true;
        for (const Vec3& w : v) outer = outer && dot(c, w - v[i]) < 1e-9;
        // A face turns up once for every three of its corners, four times for a square; only the
        // first is kept. The order of the corners therefore fixes the face numbers that the
        // records' face_corners and face_order rely on.
        bool seen = false;
        for (const Vec3& m : normals) seen = seen || norm(m - c) < 1e-6;
        if (outer && !seen) normals.push_back(c);
      }
  return normals;
}

}  // namespace

Solid make_solid(int type) {
  if (type < 0 || type >= SOLID_RECORD_COUNT)
    throw std::invalid_argument("object type out of range");
  return make_solid(SOLID_RECORDS[type]);
}

Solid make_solid(const SolidRecord& record) {
  Solid s;
  s.vertices = record.corners();
  // Scaling each corner by itself keeps the shape only if all of them lie equally far from the
  // origin.
  for (Vec3& p : s.vertices) p = normalised(p);
  for (Vec3 n : face_directions(s.vertices)) {
    double best = -1e9;
    for (Vec3 v : s.vertices) best = std::max(best, dot(v, n));
    std::vector<int> face;
    for (int i = 0; i < static_cast<int>(s.vertices.size()); ++i)
      if (dot(s.vertices[i], n) > best - 1e-9) face.push_back(i);
    // Counter-clockwise about the outward normal.
    Vec3 c{};
    for (int i : face) c = c + s.vertices[i];
    c = (1.0 / face.size()) * c;
    Vec3 e0 = normalised(s.vertices[face[0]] - c);
    Vec3 e1 = cross(n, e0);
    // e0, e1 and n are right-handed, so rising angles run counter-clockwise from outside. Angles
    // start at -pi, so the corner e0 points to does not come first: a triangle's sort as -120, 0,
    // 120 degrees.
    std::sort(face.begin(), face.end(), [&](int a, int b) {
      Vec3 pa = s.vertices[a] - c, pb = s.vertices[b] - c;
      return std::atan2(dot(pa, e1), dot(pa, e0)) <
             std::atan2(dot(pb, e1), dot(pb, e0));
    });
    s.faces.push_back(face);
  }
  return s;
}

Vec3 face_centroid(const Solid& solid, int face) {
  Vec3 c{};
  for (int i : solid.faces[face]) c = c + solid.vertices[i];
  return (1.0 / solid.faces[face].size()) * c;
}

Vec3 face_normal(const Solid& solid, int face) {
  const auto& f = solid.faces[face];
  const Vec3 a = solid.vertices[f[0]];
  // Relies on the counter-clockwise ring: with the corners reversed the normal would point inward.
  return normalised(cross(solid.vertices[f[1]] - a, solid.vertices[f[2]] - a));
}

int neighbour_across(const Solid& solid, int f, int a, int b) {
  for (int g = 0; g < static_cast<int>(solid.faces.size()); ++g) {
    if (g == f) continue;
    const auto& fg = solid.faces[g];
    if (std::find(fg.begin(), fg.end(), a) != fg.end() &&
        std::find(fg.begin(), fg.end(), b) != fg.end())
      return g;
  }
  return -1;
}

bool shares_edge(const Solid& solid, int f, int g) {
  int shared = 0;
  for (int v : solid.faces[f])
    shared += std::count(solid.faces[g].begin(), solid.faces[g].end(), v);
  // Two faces of a convex solid that meet only at a corner share one vertex; a face compared with
  // itself shares three or more, so it gives false.
  return shared == 2;
}

std::vector<std::pair<int, int>> face_edges(const Solid& solid) {
  const int n = static_cast<int>(solid.faces.size());
  std::vector<std::pair<int, int>> edges;
  for (int f = 0; f < n; ++f) {
    const auto& face = solid.faces[f];
    for (size_t i = 0; i < face.size(); ++i) {
      const int g =
          neighbour_across(solid, f, face[i], face[(i + 1) % face.size()]);
      // Each edge is met from both its faces and kept from the lower-numbered one: a cube's 24
      // visits leave 12 pairs. A missing neighbour (-1) is dropped too.
      if (f < g) edges.push_back({f, g});
    }
  }
  return edges;
}

}  // namespace arkenta
