#include "geometry/renderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "display/display_model.h"
#include "geometry/fixed_point.h"
#include "geometry/view.h"
#include "platform/scripted_host.h"
#include "shapes/data_dir.h"
#include "shapes/object_types.h"
#include "shapes/shape_storage.h"

namespace arkenta {
namespace {

// --- Patch corners ------------------------------------------------------

TEST(CollectPatch, RingOrderPerCornerCount) {
  struct Case {
    int16_t type;
    uint8_t set;
    std::vector<int> points;  // indices into the face's projected points
  };
  const Case cases[] = {
      {1, 0x07, {0, 5, 1}},                 // four corners
      {1, 0xFF, {0, 5, 1, 6, 2, 7, 3, 4}},  // the whole ring
      {0, 0x07, {1, 5, 2}},                 // three corners
      {2, 0x3C, {2, 3, 0, 4}},
      {3, 0x3F, {2, 3, 4, 0, 1, 5}},  // five corners
      {4, 0x07, {1, 2}},              // bit 1 names point 5, not stored
      {0, 0xC0, {}},                  // bits from points_per_face up
      {3, 0xC0, {}},
      {4, 0xFA, {}},
      {1, 0x00, {}},
  };
  ScreenPoint points[8];
  for (int16_t k = 0; k < 8; ++k)
    points[k] = {k, static_cast<int16_t>(100 + k)};
  for (const Case& c : cases) {
    ScreenPoint patch[8];
    const int16_t count = collect_patch(c.type, c.set, points, patch);
    ASSERT_EQ(count, static_cast<int16_t>(c.points.size()))
        << "type " << c.type << " set " << int{c.set};
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(patch[i].x, c.points[i]) << "type " << c.type << " #" << i;
      EXPECT_EQ(patch[i].y, 100 + c.points[i]);
    }
  }
}

// --- A hand-made data folder: a cube, flat and folded ---------------------

struct V {
  double x, y, z;
};

// The four corners of a face, then the ring's extra points: the midpoints of
// the edges from corner 3 to 0, 0 to 1, 1 to 2 and 2 to 3 (points 4 to 7).
std::vector<V> square(V c0, V c1, V c2, V c3) {
  auto mid = [](V a, V b) {
    return V{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
  };
  return {c0, c1, c2, c3, mid(c3, c0), mid(c0, c1), mid(c1, c2), mid(c2, c3)};
}

std::vector<V> flat_square(double cx, double cy, double z) {
  return square({cx - 1, cy - 1, z}, {cx + 1, cy - 1, z}, {cx + 1, cy + 1, z},
                {cx - 1, cy + 1, z});
}

// Face records: 0 front (z = -R, towards the viewer), 1 back, 2 left,
// 3 right, 4 top, 5 bottom. R keeps every corner inside a slot.
constexpr double R = 0.75;
std::vector<std::vector<V>> folded_cube() {
  return {
      square({-R, -R, -R}, {R, -R, -R}, {R, R, -R}, {-R, R, -R}),
      square({-R, -R, R}, {-R, R, R}, {R, R, R}, {R, -R, R}),
      square({-R, -R, -R}, {-R, R, -R}, {-R, R, R}, {-R, -R, R}),
      square({R, -R, -R}, {R, -R, R}, {R, R, R}, {R, R, -R}),
      square({-R, R, -R}, {R, R, -R}, {R, R, R}, {-R, R, R}),
      square({-R, -R, -R}, {-R, -R, R}, {R, -R, R}, {R, -R, -R}),
  };
}

// The net: a cross, the front in the middle.
std::vector<std::vector<V>> flat_net() {
  return {flat_square(0, 0, 0), flat_square(4, 0, 0), flat_square(-2, 0, 0),
          flat_square(2, 0, 0), flat_square(0, 2, 0), flat_square(0, -2, 0)};
}

void put_fixed(std::vector<uint8_t>* bytes, double v) {
  const uint32_t raw = static_cast<uint32_t>(static_cast<Fixed>(v * 65536));
  for (int k = 0; k < 4; ++k) bytes->push_back((raw >> (8 * k)) & 0xFF);
}

std::vector<uint8_t> cube_object_file() {
  std::vector<std::vector<std::vector<V>>> stages(FOLD_STAGE_COUNT, flat_net());
  // Stage 1: the front lies behind the top where they overlap.
  stages[1][0] = flat_square(0, 0, 2);
  stages[1][4] = flat_square(0.5, 0.5, 1);
  stages[20] = folded_cube();
  std::vector<uint8_t> bytes;
  for (const auto& stage : stages) {
    for (const auto& face : stage) {
      for (const V& p : face) {
        put_fixed(&bytes, p.x);
        put_fixed(&bytes, p.y);
        put_fixed(&bytes, p.z);
      }
    }
  }
  return bytes;
}

// Logical faces of the hexahedron: record 0 shows logical face 2, record 1
// face 4, record 2 face 5, record 3 face 0, record 4 face 1, record 5 face 3.
constexpr int FRONT = 2, BACK = 4, LEFT = 5, RIGHT = 0, TOP = 1, BOTTOM = 3;

std::vector<uint8_t> cube_shapes_file(bool with_mark_sets) {
  std::vector<uint8_t> bytes;
  if (with_mark_sets) {
    // Group 1 set 0: corners 0, 1, 2 (the half of a face below its diagonal).
    bytes = {0, 1, 3, 0, 2, 4, 0};
  } else {
    bytes = {0, 0, 0};
  }
  uint8_t codes[COLOURINGS_PER_TYPE][FACE_SLOTS] = {};
  codes[0][FRONT] = 0x01;
  codes[0][BACK] = 0x81;
  codes[0][LEFT] = 0x00;
  codes[0][RIGHT] = 0xC1;
  codes[0][TOP] = 0x42;
  codes[0][BOTTOM] = 0x41;
  codes[1][FRONT] = 0xC1;
  codes[1][BACK] = 0x01;
  codes[2][FRONT] = 0x42;
  codes[2][BACK] = 0x00;
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    for (const auto& colouring : codes) {
      for (int slot = 0; slot < FACE_SLOTS; ++slot) {
        bytes.push_back(type == 1 ? colouring[slot] : 0);
      }
    }
  }
  bytes.resize(bytes.size() + sizeof questions, 0);
  return bytes;
}

class CubeRendering : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write(object_types[1].file_name, cube_object_file());
    dir_.write(SHAPES_FILE_NAME, cube_shapes_file(true));
    load_shapes_file();
    fold_stages = alloc_table4(FOLD_STAGE_COUNT, 6, 8, 3);
    view_points = alloc_table3(6, 8, 3);
    load_object_file(1);
    current_object_type = 1;
    create_matrix_stack();
    load_identity();
    set_graphics_mode(1);
  }
  void TearDown() override {
    destroy_matrix_stack();
    free_table3(view_points);
    free_table4(fold_stages);
    view_points = nullptr;
    fold_stages = nullptr;
  }

  // The colour at world (x, y) under the current view, on the page drawn on.
  static uint8_t at(double x, double y) {
    int16_t column, row;
    project_point(static_cast<Fixed>(x * 65536), static_cast<Fixed>(y * 65536),
                  &column, &row);
    return page_pixels(draw_page)[row * SCREEN_WIDTH + column];
  }
  static uint8_t in_slot(int16_t slot, double x, double y) {
    set_view(500, 639, 105 * slot + 40, 105 * slot + 120, VIEW_SOLID);
    return at(x, y);
  }
  static void net_view() { set_view(0, 498, 18, 349, VIEW_NET); }

  ScriptedHost host_;
  DataDir dir_;
};

TEST_F(CubeRendering, FlatNetShowsEveryFaceCode) {
  net_view();
  draw_net(1, 0, 0);
  net_view();
  EXPECT_EQ(at(0, 0), 4);       // 0x01: colour slot 0, whole face
  EXPECT_EQ(at(2, 0), 14);      // 0xC1: colour slot 3
  EXPECT_EQ(at(-2, 0), 7);      // 0x00: light grey, no patch
  EXPECT_EQ(at(4, 0), 9);       // 0x81
  EXPECT_EQ(at(0, -2), 2);      // 0x41
  EXPECT_EQ(at(0.5, 1.5), 2);   // 0x42: the patch of set 0 in colour 2 ...
  EXPECT_EQ(at(-0.5, 2.5), 7);  // ... on light grey
  EXPECT_EQ(at(-1, -1), 1);     // outlines in colour 1
  EXPECT_EQ(at(1, 0.5), 1);
  EXPECT_EQ(at(0, 3.5), 0);  // nothing drawn outside the net
}

TEST_F(CubeRendering, EmptyMarkSetsLeavePatternedFacesPlainGrey) {
  dir_.write(SHAPES_FILE_NAME, cube_shapes_file(false));
  load_shapes_file();
  net_view();
  draw_net(1, 0, 0);
  net_view();
  EXPECT_EQ(at(0.5, 1.5), 7);
  EXPECT_EQ(at(-0.5, 2.5), 7);
  EXPECT_EQ(at(0, 0), 4);
}

TEST_F(CubeRendering, NetPaintsFarthestFirstAndSkipsNothing) {
  // Both faces lie beyond z = 0; the top is nearer, so it ends on top,
  // though logical order would paint it first.
  net_view();
  draw_net(1, 0, 1);
  net_view();
  EXPECT_NE(at(0.75, 0.75), 4);    // the top's grey or patch, not the front
  EXPECT_EQ(at(-0.75, -0.75), 4);  // the front where the top does not reach
  EXPECT_EQ(at(1.4, 1.1), 2);      // the top's patch, beyond the front
  const int16_t expected_order[6] = {FRONT, TOP, 0, 3, 4, 5};
  for (int m = 0; m < 6; ++m) EXPECT_EQ(depth_order[m], expected_order[m]);
}

TEST_F(CubeRendering, CandidatesShowNearFacesOnlyInTheirColourings) {
  const uint8_t colourings[3] = {0, 1, 2};
  draw_candidates(1, colourings);
  EXPECT_EQ(view_mapping.y_top, 250);  // slot 2's view stays current
  // The back face (painted after the front, in logical order) is skipped.
  EXPECT_EQ(in_slot(0, 0, 0), 4);
  EXPECT_EQ(in_slot(1, 0, 0), 14);
  EXPECT_EQ(in_slot(2, 0.5, -0.5), 2);
  EXPECT_EQ(in_slot(2, -0.5, 0.5), 7);
  for (int16_t slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(in_slot(slot, -R, -R), 1);
    EXPECT_EQ(in_slot(slot, 1.5, 0), 0);
  }

  // Half a turn about y brings the back face round.
  set_graphics_mode(1);
  rotate_about_axis(180, 2);
  draw_candidates(1, colourings);
  EXPECT_EQ(in_slot(0, 0, 0), 9);
  EXPECT_EQ(in_slot(1, 0, 0), 4);
  EXPECT_EQ(in_slot(2, 0, 0), 7);
}

TEST_F(CubeRendering, CornerDepthZeroIsPaintedAndPlusOneIsNot) {
  struct Case {
    Fixed last_corner_z;
    uint8_t centre;
  };
  const Case cases[] = {{0, 4}, {1, 0}, {-1, 4}};
  for (const Case& c : cases) {
    for (int k = 0; k < 8; ++k) fold_stages[20][0][k][2] = 0;
    fold_stages[20][0][3][2] = c.last_corner_z;
    set_graphics_mode(1);
    const uint8_t colourings[3] = {0, 0, 0};
    draw_candidates(1, colourings);
    EXPECT_EQ(in_slot(0, 0, 0), c.centre) << "depth " << c.last_corner_z;
  }
}

TEST_F(CubeRendering, TheThreeSlotsShareOneOrientation) {
  rotate_about_axis(-10, 1);
  rotate_about_axis(10, 2);
  for (int i = 0; i < 7; ++i) rotate_about_axis(4, 2);
  const uint8_t colourings[3] = {0, 0, 0};
  draw_candidates(1, colourings);
  const uint8_t* page = page_pixels(draw_page);
  int differences = 0;
  int painted = 0;
  for (int y = 35; y < 125; ++y) {
    for (int x = 500; x < 640; ++x) {
      const uint8_t top = page[y * SCREEN_WIDTH + x];
      painted += top != 0;
      differences += top != page[(y + 105) * SCREEN_WIDTH + x];
      differences += top != page[(y + 210) * SCREEN_WIDTH + x];
    }
  }
  EXPECT_GT(painted, 2000);
  EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace arkenta
