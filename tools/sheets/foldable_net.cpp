#include "foldable_net.h"

#include <cmath>
#include <functional>

#include "texts/solid_texts.h"
#include "texts/text_catalog.h"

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

std::vector<Vec2> tab_outline(const SolidData& solid, NetEdge e,
                              const TabShape& shape) {
  const std::vector<Vec2> face = flat_face(solid, e.face);
  const int corners = solid.corners(e.face);
  const Vec2 a = face[e.edge], b = face[(e.edge + 1) % corners];
  Vec2 centre{};
  for (Vec2 p : face) centre = {centre.x + p.x, centre.y + p.y};
  centre = {centre.x / corners, centre.y / corners};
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
  for (int k = 0; k < solid.corners(f); ++k)
    corners.push_back({solid.flat[f][k].x, solid.flat[f][k].y});
  return corners;
}

bool plan_foldable_net(const SolidData& solid, FoldableNet* net,
                       std::string* error) {
  *net = FoldableNet{};
  NetEdges edges;
  if (!pair_net_edges(solid, &edges, error)) return false;
  net->hinges = edges.hinges;
  const std::vector<EdgePair>& glued = edges.glued;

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
    *error = fill_text(
        arkenta::text("the net of the {solid} leaves no room for its glue "
                      "tabs"),
        {{"solid", solid_name(solid.type)}});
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
