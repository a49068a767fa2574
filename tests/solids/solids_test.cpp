// The solid model on its own: every solid as built from its record has the
// faces, edges and symmetries the record gives, a net folds flat and closes
// again, and every extra point of a face ring halves an edge of its face.
#include <gtest/gtest.h>

#include <vector>

#include "solids/face_rings.h"
#include "solids/net_folding.h"
#include "solids/regular_solids.h"
#include "solids/solid_names.h"
#include "solids/solid_records.h"
#include "solids/solid_turns.h"

namespace arkenta {
namespace {

// The corners of every face, as face records without extra points.
std::vector<std::vector<Vec3>> corner_records(const Solid& solid) {
  std::vector<std::vector<Vec3>> records;
  for (const auto& face : solid.faces) {
    records.emplace_back();
    for (int v : face) records.back().push_back(solid.vertices[v]);
  }
  return records;
}

std::vector<int> corner_counts(const Solid& solid) {
  std::vector<int> counts;
  for (const auto& face : solid.faces)
    counts.push_back(static_cast<int>(face.size()));
  return counts;
}

TEST(Solids, EachSolidHasTheFacesEdgesTurnsAndMirrorImagesOfItsRecord) {
  for (int type = 0; type < SOLID_RECORD_COUNT; ++type) {
    const SolidRecord& row = SOLID_RECORDS[type];
    const Solid solid = make_solid(type);
    ASSERT_EQ(static_cast<int>(solid.faces.size()), row.face_count) << row.key;
    int corner_sum = 0;
    for (int f = 0; f < row.face_count; ++f) {
      EXPECT_EQ(static_cast<int>(solid.faces[f].size()), row.face_corners[f])
          << row.key << " face " << f;
      corner_sum += row.face_corners[f];
      // The faces' corners run counter-clockwise seen from outside.
      EXPECT_GT(dot(face_normal(solid, f), face_centroid(solid, f)), 0)
          << row.key;
    }
    // Every edge joins exactly two faces.
    EXPECT_EQ(static_cast<int>(face_edges(solid).size()), corner_sum / 2)
        << row.key;
    const auto symmetries =
        face_symmetries(corner_records(solid), corner_counts(solid), true);
    int proper = 0, mirrors = 0;
    for (const FaceSymmetry& g : symmetries) (g.proper ? proper : mirrors)++;
    EXPECT_EQ(proper, row.proper_turns) << row.key;
    EXPECT_EQ(mirrors, row.proper_turns) << row.key;
    // The identity comes first; every turn moves the faces one to one.
    for (int f = 0; f < row.face_count; ++f)
      EXPECT_EQ(symmetries[0].face_image[f], f) << row.key;
    for (const FaceSymmetry& g : symmetries) {
      std::vector<bool> hit(row.face_count, false);
      for (int f = 0; f < row.face_count; ++f) hit[g.face_image[f]] = true;
      EXPECT_EQ(std::count(hit.begin(), hit.end(), true), row.face_count);
      // A face goes only onto a face of as many corners.
      for (int f = 0; f < row.face_count; ++f)
        EXPECT_EQ(row.face_corners[g.face_image[f]], row.face_corners[f]);
    }
    // The face order names every face record once.
    std::vector<bool> named(row.face_count, false);
    for (int n = 0; n < row.face_count; ++n) named[row.face_order[n]] = true;
    EXPECT_EQ(std::count(named.begin(), named.end(), true), row.face_count)
        << row.key;
  }
}

TEST(Solids, ATurnTakesCornersToCornersWhereAFaceRepeatsItsCornerZero) {
  // Face records as the object files hold them: a face with fewer points
  // than the record stores repeats its corner 0 (a prism's triangles).
  for (int type = 0; type < SOLID_RECORD_COUNT; ++type) {
    const SolidRecord& row = SOLID_RECORDS[type];
    std::vector<std::vector<Vec3>> records = corner_records(make_solid(type));
    for (auto& face : records)
      while (static_cast<int>(face.size()) < row.points_per_face)
        face.push_back(face[0]);
    const auto symmetries =
        face_symmetries(records, corner_counts(make_solid(type)), true);
    ASSERT_FALSE(symmetries.empty()) << row.key;
    for (int f = 0; f < row.face_count; ++f)
      for (int k = 0; k < row.face_corners[f]; ++k) {
        EXPECT_EQ(symmetries[0].point_image[f][k], k)
            << row.key << " face " << f;
        for (const FaceSymmetry& g : symmetries)
          EXPECT_LT(g.point_image[f][k], row.face_corners[g.face_image[f]])
              << row.key << " face " << f << " corner " << k;
      }
  }
}

TEST(Solids, TheOfferedSolidsAreTheFirstRecordsUnderTheirNames) {
  for (int type = 0; type < SOLID_COUNT; ++type)
    EXPECT_STREQ(SOLID_RECORDS[type].key, SOLIDS[type].name);
  EXPECT_STREQ(SOLID_RECORDS[TRIANGULAR_PRISM].key, "triangular-prism");
  EXPECT_STREQ(SOLID_RECORDS[CUBOID].key, "cuboid");
  // Every record keeps its fold stages in a file of its own.
  for (int a = 0; a < SOLID_RECORD_COUNT; ++a)
    for (int b = a + 1; b < SOLID_RECORD_COUNT; ++b)
      EXPECT_STRNE(SOLID_RECORDS[a].file_name, SOLID_RECORDS[b].file_name);
}

TEST(Solids, ARecordOutsideTheirRoomHasNoSymmetries) {
  const std::vector<std::vector<Vec3>> none;
  EXPECT_TRUE(face_symmetries(none, 3, true).empty());
  const std::vector<std::vector<Vec3>> too_many(21, std::vector<Vec3>(3));
  EXPECT_TRUE(face_symmetries(too_many, 3, true).empty());
}

TEST(Solids, ANetLiesFlatAtTheStartAndClosesOnTheSolid) {
  for (int type = 0; type < SOLID_RECORD_COUNT; ++type) {
    const SolidRecord& row = SOLID_RECORDS[type];
    const Solid solid = make_solid(type);
    const int n = row.face_count;
    // A spanning tree grown breadth first from face 0.
    NetPlan plan;
    plan.type = type;
    plan.parent.assign(n, -2);
    plan.parent[0] = -1;
    std::vector<int> queue{0};
    for (size_t i = 0; i < queue.size(); ++i)
      for (auto [f, g] : face_edges(solid)) {
        const int other = f == queue[i] ? g : g == queue[i] ? f : -1;
        if (other >= 0 && plan.parent[other] == -2) {
          plan.parent[other] = queue[i];
          queue.push_back(other);
        }
      }
    const auto flat = folded_points(plan, 0);
    const auto closed = folded_points(plan, 1);
    for (int f = 0; f < n; ++f) {
      ASSERT_EQ(static_cast<int>(flat[f].size()), row.points_per_face);
      const int corners = row.face_corners[f];
      for (int k = 0; k < corners; ++k) {
        EXPECT_NEAR(flat[f][k].z, 0, 1e-9) << row.key;
        // Closed, with the identity pose: the solid's own corner.
        EXPECT_NEAR(norm(closed[f][k] - solid.vertices[solid.faces[f][k]]), 0,
                    1e-9)
            << row.key;
        // Each face keeps its edge lengths while it folds.
        const int next = (k + 1) % corners;
        EXPECT_NEAR(norm(flat[f][next] - flat[f][k]),
                    norm(closed[f][next] - closed[f][k]), 1e-9);
      }
    }
  }
}

TEST(Solids, EveryExtraPointOfARingHalvesAnEdgeOfItsFace) {
  for (int corners = 3; corners <= 5; ++corners) {
    const int group = corners - 3;
    for (int i = 0; i < RING_LENGTH[group]; ++i) {
      const int point = RING_ORDER[group][i];
      if (point < corners) continue;
      int a, b;
      midpoint_edge(corners, point, &a, &b);
      ASSERT_GE(a, 0);
      EXPECT_TRUE((a + 1) % corners == b || (b + 1) % corners == a)
          << "group " << group << ", point " << point;
    }
  }
  int a, b;
  midpoint_edge(3, 7, &a, &b);  // no such point in the triangles' ring
  EXPECT_EQ(a, -1);
  EXPECT_EQ(b, -1);
}

}  // namespace
}  // namespace arkenta
