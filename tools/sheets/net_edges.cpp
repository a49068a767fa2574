#include "net_edges.h"

#include <cmath>
#include <functional>
#include <numeric>

#include "shapes/object_types.h"

namespace arkenta::sheets {

namespace {

Vec3 face_normal(const std::vector<Vec3>& face) {
  return cross(face[1] - face[0], face[2] - face[0]);
}

// Face f of the flat net is face f of the solid laid flat: every point at the
// same distance from every other (the patch points too, which no edge
// checks), in the plane z = 0, and both showing their outside to the viewer
// (the net towards -z, the solid away from its centre); a face turned over
// would fold up inside out.
bool laid_flat(const SolidData& solid, int f, double tolerance) {
  const std::vector<Vec3>& flat = solid.flat[f];
  const std::vector<Vec3>& closed = solid.closed[f];
  for (int i = 0; i < solid.points; ++i) {
    if (std::fabs(flat[i].z) > tolerance) return false;
    for (int j = i + 1; j < solid.points; ++j)
      if (std::fabs(distance(flat[i], flat[j]) -
                    distance(closed[i], closed[j])) > tolerance)
        return false;
  }
  return face_normal(flat).z < 0 && dot(face_normal(closed), closed[0]) > 0;
}

}  // namespace

bool pair_net_edges(const SolidData& solid, NetEdges* edges,
                    std::string* error) {
  *edges = NetEdges{};
  const double tolerance = 2e-3 * solid.edge;
  const std::string damaged = std::string("The Arkenta data file ") +
                              object_types[solid.type].file_name +
                              " is damaged: ";
  for (int f = 0; f < solid.faces; ++f)
    if (!laid_flat(solid, f, tolerance)) {
      *error = damaged + "a face of its flat net is not its face of the solid";
      return false;
    }
  // The pair is a hinge when the two edges also lie together in the flat net.
  for (int f = 0; f < solid.faces; ++f)
    for (int k = 0; k < solid.corners(f); ++k) {
      const int n = solid.corners(f);
      int found = 0;
      NetEdge partner;
      for (int g = 0; g < solid.faces; ++g)
        for (int m = 0; m < solid.corners(g) && g != f; ++m)
          if (distance(solid.closed[g][m], solid.closed[f][(k + 1) % n]) <
                  tolerance &&
              distance(solid.closed[g][(m + 1) % solid.corners(g)],
                       solid.closed[f][k]) < tolerance) {
            ++found;
            partner = {g, m};
          }
      if (found != 1) {
        *error = damaged +
                 "an edge of its closed solid is not shared by "
                 "exactly two faces";
        return false;
      }
      if (partner.face < f) continue;  // each pair once
      const bool hinge =
          distance(solid.flat[partner.face][partner.edge],
                   solid.flat[f][(k + 1) % n]) < tolerance &&
          distance(solid.flat[partner.face]
                             [(partner.edge + 1) % solid.corners(partner.face)],
                   solid.flat[f][k]) < tolerance;
      (hinge ? edges->hinges : edges->glued)
          .push_back({NetEdge{f, k}, partner});
    }
  // The hinges must hold the net together as one piece: a spanning tree.
  std::vector<int> group(solid.faces);
  std::iota(group.begin(), group.end(), 0);
  std::function<int(int)> find = [&](int x) {
    return group[x] == x ? x : group[x] = find(group[x]);
  };
  for (const auto& [a, b] : edges->hinges) group[find(a.face)] = find(b.face);
  bool one_piece = static_cast<int>(edges->hinges.size()) == solid.faces - 1;
  for (int f = 0; f < solid.faces; ++f) one_piece &= find(f) == find(0);
  if (!one_piece) {
    *error = damaged + "its flat net does not fold up into its solid";
    return false;
  }
  return true;
}

}  // namespace arkenta::sheets
