#include "foldable_net.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sheets_fixture.h"

namespace arkenta::sheets {
namespace {

bool same_point(Vec3 a, Vec3 b, double edge) {
  return norm(a - b) < 1e-3 * edge;
}

// The two ends of an edge at a stage.
struct Ends {
  Vec3 from, to;
};
Ends ends(const std::vector<std::vector<Vec3>>& stage, const SolidData& s,
          NetEdge e) {
  return {stage[e.face][e.edge],
          stage[e.face][(e.edge + 1) % s.corners(e.face)]};
}
bool meet(const Ends& a, const Ends& b, double edge) {
  return same_point(a.from, b.to, edge) && same_point(a.to, b.from, edge);
}

// The tabs are exactly the pairs of edges that meet on the closed solid but
// not in the flat net, each pair with one tab: every edge on the border of
// the flat net belongs to exactly one tab, as its carrier or its partner,
// and the two edges of a tab meet when folded.
TEST(FoldableNet, OneTabForEveryPairOfEdgesThatMeetWhenFolded) {
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    const SolidData& s = generated_solid(type);
    FoldableNet net;
    std::string error;
    ASSERT_TRUE(plan_foldable_net(s, &net, &error)) << error;

    std::vector<std::vector<int>> uses(s.faces);
    for (int f = 0; f < s.faces; ++f) uses[f].assign(s.corners(f), 0);
    for (const GlueTab& tab : net.tabs) {
      EXPECT_TRUE(meet(ends(s.closed, s, tab.carrier),
                       ends(s.closed, s, tab.partner), s.edge))
          << "type " << type << ": a tab joins edges that do not meet";
      ++uses[tab.carrier.face][tab.carrier.edge];
      ++uses[tab.partner.face][tab.partner.edge];
    }
    for (int f = 0; f < s.faces; ++f)
      for (int k = 0; k < s.corners(f); ++k) {
        bool border = true;  // no other face of the flat net shares it
        for (int g = 0; g < s.faces; ++g)
          for (int m = 0; m < s.corners(g) && g != f; ++m)
            if (meet(ends(s.flat, s, {f, k}), ends(s.flat, s, {g, m}), s.edge))
              border = false;
        EXPECT_EQ(uses[f][k], border ? 1 : 0)
            << "type " << type << ", face " << f << ", edge " << k;
      }
    // Edges of the solid, less the hinges of a tree of faces.
    int corners = 0;
    for (int f = 0; f < s.faces; ++f) corners += s.corners(f);
    const int edges = corners / 2;
    EXPECT_EQ(static_cast<int>(net.tabs.size()), edges - (s.faces - 1));
    EXPECT_EQ(static_cast<int>(net.hinges.size()), s.faces - 1);
  }
}

// A tab that covers a face or another tab cannot be cut out.
TEST(FoldableNet, TabsLeaveTheFacesAndEachOtherFree) {
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    const SolidData& s = generated_solid(type);
    FoldableNet net;
    std::string error;
    ASSERT_TRUE(plan_foldable_net(s, &net, &error)) << error;
    const double face_area = std::fabs(polygon_area(flat_face(s, 0)));
    for (size_t i = 0; i < net.tabs.size(); ++i) {
      const auto& tab = net.tabs[i].outline;
      EXPECT_GT(std::fabs(polygon_area(tab)), 0.05 * face_area);
      for (int f = 0; f < s.faces; ++f)
        EXPECT_LT(overlap_area(tab, flat_face(s, f)), 1e-4 * face_area)
            << "type " << type << ": tab " << i << " covers face " << f;
      for (size_t j = i + 1; j < net.tabs.size(); ++j)
        EXPECT_LT(overlap_area(tab, net.tabs[j].outline), 1e-4 * face_area)
            << "type " << type << ": tabs " << i << " and " << j;
    }
  }
}

// Folded, a tab lies under its partner face and does not stick out of it:
// carried by the motion of the plane that takes the carrier edge onto the
// partner edge (as they meet on the closed solid), the tab falls inside the
// partner face.
TEST(FoldableNet, EveryTabFoldsUnderItsPartnerFace) {
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    const SolidData& s = generated_solid(type);
    FoldableNet net;
    std::string error;
    ASSERT_TRUE(plan_foldable_net(s, &net, &error)) << error;
    for (const GlueTab& tab : net.tabs) {
      const std::vector<Vec2> carrier = flat_face(s, tab.carrier.face);
      const std::vector<Vec2> partner = flat_face(s, tab.partner.face);
      const Vec2 a = carrier[tab.carrier.edge];
      const Vec2 b =
          carrier[(tab.carrier.edge + 1) % s.corners(tab.carrier.face)];
      const Vec2 a2 =
          partner[(tab.partner.edge + 1) % s.corners(tab.partner.face)];
      const Vec2 b2 = partner[tab.partner.edge];
      const double turn = std::atan2(b2.y - a2.y, b2.x - a2.x) -
                          std::atan2(b.y - a.y, b.x - a.x);
      std::vector<Vec2> folded;
      for (Vec2 p : tab.outline) {
        const double x = p.x - a.x, y = p.y - a.y;
        folded.push_back({a2.x + std::cos(turn) * x - std::sin(turn) * y,
                          a2.y + std::sin(turn) * x + std::cos(turn) * y});
      }
      const double area = std::fabs(polygon_area(folded));
      EXPECT_NEAR(overlap_area(folded, partner), area, 1e-6 * area)
          << "type " << type << ": the tab on face " << tab.carrier.face
          << " sticks out of face " << tab.partner.face;
    }
  }
}

}  // namespace
}  // namespace arkenta::sheets
