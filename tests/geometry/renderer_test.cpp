#include "geometry/renderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "display/display_model.h"
#include "geometry/cube_fixture.h"
#include "geometry/fixed_point.h"
#include "geometry/view.h"
#include "hosts/scripted_host.h"
#include "shapes/object_types.h"
#include "shapes/shape_storage.h"
#include "support/temp_folder.h"

namespace arkenta {
namespace {
using namespace cube_fixture;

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
    set_view(slot_view(slot), VIEW_SOLID);
    return at(x, y);
  }
  static void net_view() { set_view(NET_VIEW, VIEW_NET); }

  ScriptedHost host_;
  TempFolder dir_{"renderer"};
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

// (The shapes reader refuses a file whose patches name sets it does not
// describe; the renderer still draws an empty set as no patch.)
TEST_F(CubeRendering, EmptyMarkSetsLeavePatternedFacesPlainGrey) {
  std::memset(mark_sets, 0, sizeof mark_sets);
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

namespace arkenta {
namespace {

// A damaged object file holds any coordinates: the net is drawn only inside
// its view and each candidate only inside its slot, so the menu bar, the
// divider and the other slots stay as they were.
TEST_F(CubeRendering, DamagedCoordinatesDrawNothingOutsideTheView) {
  uint32_t seed = 12345;
  for (int s = 0; s < FOLD_STAGE_COUNT; ++s) {
    for (int f = 0; f < 6; ++f) {
      for (int p = 0; p < 8; ++p) {
        for (int c = 0; c < 3; ++c) {
          seed = seed * 1103515245u + 12345u;
          fold_stages[s][f][p][c] = static_cast<Fixed>(seed);
        }
      }
    }
  }
  const auto outside_unchanged = [](const ScreenRect& view) {
    const uint8_t* page = page_pixels(draw_page);
    int changed_inside = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const bool inside = x >= view.left && x <= view.right &&
                            y >= view.top && y <= view.bottom;
        const uint8_t v = page[y * SCREEN_WIDTH + x];
        if (!inside && v != 13) return false;
        changed_inside += inside && v != 13;
      }
    }
    return changed_inside > 0;
  };
  for (int16_t stage : {0, 10, 20}) {
    set_colour(13);
    fill_rectangle(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
    net_view();
    draw_net(1, 0, stage);
    EXPECT_TRUE(outside_unchanged(NET_VIEW)) << "net, stage " << stage;
  }
  const uint8_t colourings[3] = {0, 1, 2};
  set_colour(13);
  fill_rectangle(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
  draw_candidates(1, colourings);
  const uint8_t* page = page_pixels(draw_page);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      bool in_a_slot = false;
      for (int j = 0; j < 3; ++j) {
        const ScreenRect v = slot_view(j);
        in_a_slot |= x >= v.left && x <= v.right && y >= v.top && y <= v.bottom;
      }
      if (!in_a_slot) {
        ASSERT_EQ(page[y * SCREEN_WIDTH + x], 13) << x << "," << y;
      }
    }
  }
  // Drawing afterwards reaches the whole screen again.
  set_colour(4);
  fill_rectangle(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
  EXPECT_EQ(page_pixels(draw_page)[0], 4);
}

}  // namespace
}  // namespace arkenta
