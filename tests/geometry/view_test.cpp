/*
 * Checks how set_view turns a pixel rectangle and the current object type's window into the global
 * view_mapping, and how project_point then uses it to place points. The type must be chosen before
 * set_view, and set_view must run before projecting, since each call replaces the shared mapping.
 * Some tests pin exact values for one type; others check relations that must hold for all types.
 */
#include "geometry/view.h"

#include <gtest/gtest.h>

#include "shapes/object_types.h"

namespace arkenta {
namespace {

struct Pixel {
  int16_t column, row;
};

Pixel project(Fixed x, Fixed y) {
  Pixel p;
  project_point(x, y, &p.column, &p.row);
  return p;
}

TEST(View, TetrahedronNetWorkedValues) {
  current_object_type = 0;
  set_view(0, 498, 18, 349, VIEW_NET);
  // The scale divides the distance between edge columns, 498, by a net window 6 units wide, giving
  // 83 pixels per unit. The aspect instead counts pixels inclusively: 332 rows by 499 columns.
  EXPECT_EQ(view_mapping.x_scale, 83 * 65536);
  EXPECT_EQ(view_mapping.aspect, 332.0f / 499.0f);
  const Pixel origin = project(0, 0);
  EXPECT_EQ(origin.column, 249);
  EXPECT_EQ(origin.row, 155);
}

TEST(View, CandidateSlotWorkedValues) {
  current_object_type = 0;
  set_view(500, 639, 40, 120, VIEW_SOLID);
  EXPECT_EQ(view_mapping.aspect, 81.0f / 140.0f);
  // The single-precision 1.6 lies slightly above 1.6.
  EXPECT_EQ(view_mapping.x_scale, 139 * 65536 * 10 / 32 - 1);
  const Pixel origin = project(0, 0);
  EXPECT_EQ(origin.column, 569);
  EXPECT_EQ(origin.row, 79);
}

TEST(View, SlotsDifferOnlyByOneHundredAndFiveRows) {
  const Fixed points[][2] = {
      {0, 0}, {65536, 65536}, {-100000, 70000}, {90000, -104857}};
  for (int16_t type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    current_object_type = type;
    Pixel slot[3][4];
    Fixed x_offsets[3];
    for (int16_t j = 0; j < 3; ++j) {
      set_view(500, 639, 105 * j + 40, 105 * j + 120, VIEW_SOLID);
      x_offsets[j] = view_mapping.x_offset;
      for (int i = 0; i < 4; ++i) {
        slot[j][i] = project(points[i][0], points[i][1]);
      }
    }
    EXPECT_EQ(x_offsets[0], x_offsets[2]);
    for (int i = 0; i < 4; ++i) {
      for (int j = 1; j < 3; ++j) {
        EXPECT_EQ(slot[j][i].column, slot[0][i].column);
        // Rounding must not depend on the slot, or the same solid would differ by a pixel between
        // candidates.
        EXPECT_EQ(slot[j][i].row, slot[j - 1][i].row + 105)
            << "type " << type << " point " << i << " slot " << j;
      }
    }
  }
}

TEST(View, NetWindowEdgesLandOnTheViewportEdgesAndYGrowsUpward) {
  for (int16_t type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    current_object_type = type;
    set_view(0, 498, 18, 349, VIEW_NET);
    const ObjectTypeInfo& info = object_types[type];
    const Pixel left = project(static_cast<Fixed>(info.net_x_min * 65536), 0);
    const Pixel right = project(static_cast<Fixed>(info.net_x_max * 65536), 0);
    // Truncation may move an edge one pixel to the left, so a point on the window's left edge can
    // project to column -1, outside the view.
    EXPECT_GE(left.column, -1) << "type " << type;
    EXPECT_LE(left.column, 0) << "type " << type;
    EXPECT_GE(right.column, 497) << "type " << type;
    EXPECT_LE(right.column, 498) << "type " << type;

    const Pixel zero = project(0, 0);
    EXPECT_LT(project(0, 65536).row, zero.row);
    EXPECT_GT(project(0, -65536).row, zero.row);
  }
}

TEST(View, EachKindReadsOnlyItsOwnWindow) {
  // The tetrahedron and the octahedron share a half-size but not a net.
  current_object_type = 0;
  set_view(500, 639, 145, 225, VIEW_SOLID);
  // Kept as a copy because the next set_view overwrites the global mapping.
  const ViewMapping tetrahedron = view_mapping;
  current_object_type = 2;
  set_view(500, 639, 145, 225, VIEW_SOLID);
  EXPECT_EQ(view_mapping.x_scale, tetrahedron.x_scale);
  EXPECT_EQ(view_mapping.y_scale, tetrahedron.y_scale);
  EXPECT_EQ(view_mapping.x_offset, tetrahedron.x_offset);
  EXPECT_EQ(view_mapping.y_offset, tetrahedron.y_offset);
  set_view(0, 498, 18, 349, VIEW_NET);
  EXPECT_NE(view_mapping.x_scale, tetrahedron.x_scale);
  // The octahedron's net window is 8 units wide, so 498 / 8 gives 62.25 pixels per unit, against
  // 83 for the tetrahedron's net.
  EXPECT_EQ(view_mapping.x_scale, static_cast<Fixed>(498.0 / 8.0 * 65536));
}

}  // namespace
}  // namespace arkenta
