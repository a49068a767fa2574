#include "foldable_net.h"

#include <cmath>
#include <functional>
#include <numeric>

#include "shapes/object_types.h"

namespace arkenta::sheets {

namespace {

// Tab shapes tried in turn: height as a share of the edge, and the angle of
// the tab's sides to the edge. The shallower ones fit narrow gaps. None
// reaches past its partner face when folded: the sides lean in at most as
// steeply as the smallest corner of a face (60 degrees).
struct TabShape {
  double height;
  double side_degrees;
};
constexpr TabShape TAB_SHAPES[] = {{0.22, 45}, {0.16, 32}, {0.10, 22}};

double distance(Vec3 a, Vec3 b) { return norm(a - b); }

std::vector<Vec2> tab_outline(const SolidData& solid, NetEdge e,
                              const TabShape& shape) {
  const std::vector<Vec2> face = flat_face(solid, e.face);
  const Vec2 a = face[e.edge], b = face[(e.edge + 1) % solid.corners];
  Vec2 centre{};
  for (Vec2 p : face) centre = {centre.x + p.x, centre.y + p.y};
  centre = {centre.x / solid.corners, centre.y / solid.corners};
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  const Vec2 u{(b.x - a.x) / length, (b.y - a.y) / length};
  Vec2 n{-u.y, u.x};
  // Outward: away from the face's own centre.
  if (n.x * (centre.x - a.x) + n.y * (centre.y - a.y) > 0) n = {-n.x, -n.y};
  const double h = shape.height * length;
  const double inset = h / std::tan(shape.side_degrees * M_PI / 180);
  return {a,
          b,
          {b.x - inset * u.x + h * n.x, b.y - inset * u.y + h * n.y},
          {a.x + inset * u.x + h * n.x, a.y + inset * u.y + h * n.y}};
}

}  // namespace

std::vector<Vec2> flat_face(const SolidData& solid, int f) {
  std::vector<Vec2> corners;
  for (int k = 0; k < solid.corners; ++k)
    corners.push_back({solid.flat[f][k].x, solid.flat[f][k].y});
  return corners;
}

bool plan_foldable_net(const SolidData& solid, FoldableNet* net,
                       std::string* error) {
  *net = FoldableNet{};
  const int n = solid.corners;
  const double tolerance = 2e-3 * solid.edge;
  const std::string damaged = std::string("The Arkenta data file ") +
                              object_types[solid.type].file_name +
                              " is damaged: ";
  // Pair every edge with the one it meets on the closed solid; the pair is a
  // hinge when the two also lie together in the flat net.
  std::vector<std::pair<NetEdge, NetEdge>> glued;
  for (int f = 0; f < solid.faces; ++f)
    for (int k = 0; k < n; ++k) {
      int found = 0;
      NetEdge partner;
      for (int g = 0; g < solid.faces; ++g)
        for (int m = 0; m < n && g != f; ++m)
          if (distance(solid.closed[g][m], solid.closed[f][(k + 1) % n]) <
                  tolerance &&
              distance(solid.closed[g][(m + 1) % n], solid.closed[f][k]) <
                  tolerance) {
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
          distance(solid.flat[partner.face][(partner.edge + 1) % n],
                   solid.flat[f][k]) < tolerance;
      (hinge ? net->hinges : glued).push_back({NetEdge{f, k}, partner});
    }
  // The hinges must hold the net together as one piece: a spanning tree.
  std::vector<int> group(solid.faces);
  std::iota(group.begin(), group.end(), 0);
  std::function<int(int)> find = [&](int x) {
    return group[x] == x ? x : group[x] = find(group[x]);
  };
  for (const auto& [a, b] : net->hinges) group[find(a.face)] = find(b.face);
  bool one_piece = static_cast<int>(net->hinges.size()) == solid.faces - 1;
  for (int f = 0; f < solid.faces; ++f) one_piece &= find(f) == find(0);
  if (!one_piece) {
    *error = damaged + "its flat net does not fold up into its solid";
    return false;
  }

  // One tab per glued pair, on either edge, of the first shape that leaves
  // the net and the other tabs free; a depth-first search over the choices.
  std::vector<std::vector<Vec2>> faces;
  for (int f = 0; f < solid.faces; ++f) faces.push_back(flat_face(solid, f));
  const double overlap_limit = 1e-6 * std::fabs(polygon_area(faces[0]));
  auto free_of_overlaps = [&](const std::vector<Vec2>& tab) {
    for (const auto& face : faces)
      if (overlap_area(tab, face) > overlap_limit) return false;
    for (const GlueTab& other : net->tabs)
      if (overlap_area(tab, other.outline) > overlap_limit) return false;
    return true;
  };
  std::function<bool(size_t)> place = [&](size_t i) {
    if (i == glued.size()) return true;
    for (const TabShape& shape : TAB_SHAPES)
      for (int side = 0; side < 2; ++side) {
        const NetEdge carrier = side == 0 ? glued[i].first : glued[i].second;
        const NetEdge partner = side == 0 ? glued[i].second : glued[i].first;
        std::vector<Vec2> outline = tab_outline(solid, carrier, shape);
        if (!free_of_overlaps(outline)) continue;
        net->tabs.push_back({carrier, partner, std::move(outline)});
        if (place(i + 1)) return true;
        net->tabs.pop_back();
      }
    return false;
  };
  if (!place(0)) {
    *error = std::string("the net of the ") + SOLIDS[solid.type].name +
             " leaves no room for its glue tabs";
    return false;
  }
  for (const auto& [a, b] : glued) {
    bool a_carries = false;
    for (const GlueTab& tab : net->tabs) a_carries |= tab.carrier == a;
    net->cuts.push_back(a_carries ? b : a);
  }
  return true;
}

}  // namespace arkenta::sheets
