// A solid beyond the five needs only its record: the triangular prism (two
// triangles, three squares) gets a net from the generator, fold stages the
// checker's geometric checks accept, and the renderer paints each face with
// its own corners, flat and folded.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "checker.h"
#include "data_files.h"
#include "display/display_model.h"
#include "display/screen_layout.h"
#include "geometry/fixed_point.h"
#include "geometry/renderer.h"
#include "geometry/view.h"
#include "hosts/scripted_host.h"
#include "net_layout.h"
#include "shapes/shape_storage.h"
#include "solids/plane_polygons.h"
#include "support/temp_folder.h"

namespace arkenta::datagen {
namespace {

constexpr int PRISM = TRIANGULAR_PRISM;

// Generated once: the generator's search takes a while.
const ObjectData& prism_data() {
  static const ObjectData data = build_object_data(choose_net(PRISM));
  return data;
}

TEST(SixthSolid, ThePrismsNetAndFoldStagesPassTheGeometricChecks) {
  const ObjectData& data = prism_data();
  ASSERT_EQ(data.faces, 5);
  const CheckReport report = check_object_geometry(data);
  for (const std::string& failure : report.failures) ADD_FAILURE() << failure;
  EXPECT_NE(report.summary.find("on screen: flat net"), std::string::npos)
      << report.summary;

  // Its file goes out and comes back as it was.
  TempFolder dir{"prism"};
  std::string error;
  ASSERT_TRUE(
      write_file(dir.path().string() + "/" + SOLID_RECORDS[PRISM].file_name,
                 object_file_bytes(data), &error))
      << error;
  ObjectData read;
  ASSERT_TRUE(read_object_file(dir.path().string(), PRISM, &read, &error))
      << error;
  EXPECT_EQ(read.coords, data.coords);
}

TEST(SixthSolid, TheCheckerFindsAPrismFoldedWrong) {
  // A square face's corner moved off its place: no longer a closed prism.
  ObjectData bent = prism_data();
  bent.at(20, 1, 2, 0) += 20000;
  const CheckReport report = check_object_geometry(bent);
  ASSERT_FALSE(report.failures.empty());
  EXPECT_NE(report.failures[0].find("akobj05.dat: triangular-prism: "),
            std::string::npos)
      << report.failures[0];
}

TEST(SolidRecords, TheBuildCarriesTheDataFilesOfTheOfferedSolids) {
  std::string expected = SHAPES_FILE_NAME;
  for (int type = 0; type < OFFERED_SOLID_COUNT; ++type)
    expected += std::string(" ") + SOLID_RECORDS[type].file_name;
  EXPECT_EQ(std::string(ARKENTA_DATA_FILE_NAMES), expected);
}

TEST(SolidRecords, TheBuildMakesTheFilesOfTheSolidsNotOffered) {
  std::string expected;
  for (int type = OFFERED_SOLID_COUNT; type < SOLID_RECORD_COUNT; ++type)
    expected += std::string(expected.empty() ? "" : " ") +
                SOLID_RECORDS[type].file_name + " " + bank_file_name(type);
  EXPECT_EQ(std::string(ARKENTA_EXTRA_DATA_FILE_NAMES), expected);
}

class PrismRendering : public ::testing::Test {
 protected:
  void SetUp() override {
    const ObjectData& data = prism_data();
    fold_stages = alloc_table4(FOLD_STAGE_COUNT, data.faces, data.points, 3);
    view_points = alloc_table3(data.faces, data.points, 3);
    for (int s = 0; s < FOLD_STAGE_COUNT; ++s)
      for (int f = 0; f < data.faces; ++f)
        for (int k = 0; k < data.points; ++k)
          for (int c = 0; c < 3; ++c)
            fold_stages[s][f][k][c] = data.at(s, f, k, c);
    current_object_type = PRISM;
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
    current_object_type = 0;
  }

  // Pixels of each colour on the page drawn on.
  static std::vector<int> colour_counts() {
    std::vector<int> counts(16, 0);
    const uint8_t* pixels = page_pixels(draw_page);
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) ++counts[pixels[i]];
    return counts;
  }

  ScriptedHost host_;
};

// Logical faces 0 and 4 are the triangles, 1-3 the squares; each whole face
// in a colour of its own (4, 2, 9, 14), the last triangle plain grey (7).
const uint8_t CODES[5] = {0x01, 0x41, 0x81, 0xC1, 0x00};

TEST_F(PrismRendering, TheFlatNetPaintsTrianglesAndSquaresWithTheirCorners) {
  for (int n = 0; n < 5; ++n)
    ASSERT_EQ(face_corners(PRISM, FACE_MAP[PRISM][n]), n % 4 == 0 ? 3 : 4);
  set_view(NET_VIEW, VIEW_NET);
  draw_net_coloured(PRISM, CODES, 0);
  const std::vector<int> counts = colour_counts();
  // A triangle of the prism has sqrt(3)/4 of a square's area; outlines take
  // a little of each.
  const double triangle_share = std::sqrt(3.0) / 4;
  for (uint8_t square : {2, 9, 14}) {
    ASSERT_GT(counts[square], 200) << int{square};
    EXPECT_NEAR(static_cast<double>(counts[4]) / counts[square], triangle_share,
                0.06)
        << int{square};
    EXPECT_NEAR(static_cast<double>(counts[7]) / counts[square], triangle_share,
                0.06)
        << int{square};
  }
  // Each face lies where its stored corners say: its centre has its colour.
  const uint8_t colour_of[5] = {4, 2, 9, 14, 7};
  for (int n = 0; n < 5; ++n) {
    const int f = FACE_MAP[PRISM][n];
    ScreenPoint corners[8];
    const int count = project_face_corners(PRISM, 0, f, corners);
    ASSERT_EQ(count, face_corners(PRISM, f));
    int x = 0, y = 0;
    for (int k = 0; k < count; ++k) x += corners[k].x, y += corners[k].y;
    EXPECT_EQ(page_pixels(draw_page)[y / count * SCREEN_WIDTH + x / count],
              colour_of[n])
        << "logical face " << n;
  }
}

TEST_F(PrismRendering, FoldedItShowsSomeFacesAndKeepsToItsSlot) {
  const std::vector<int> before = colour_counts();
  set_view(NET_VIEW, VIEW_NET);
  draw_net_coloured(PRISM, CODES, 10);
  const std::vector<int> half = colour_counts();
  clear_draw_page();
  draw_candidate_coloured(PRISM, CODES, 1);
  const std::vector<int> closed = colour_counts();
  int faces_seen = 0;
  for (uint8_t colour : {4, 2, 9, 14, 7}) faces_seen += closed[colour] > 50;
  EXPECT_GE(faces_seen, 2);
  EXPECT_LE(faces_seen, 4);  // the faces turned away are not painted
  EXPECT_NE(half, before);
  // Nothing of the closed solid outside its slot.
  const ScreenRect slot = slot_view(1);
  const uint8_t* pixels = page_pixels(draw_page);
  int outside = 0;
  for (int row = 0; row < SCREEN_HEIGHT; ++row)
    for (int column = 0; column < SCREEN_WIDTH; ++column) {
      const bool in_slot = column >= slot.left && column <= slot.right &&
                           row >= slot.top && row <= slot.bottom;
      outside += !in_slot && pixels[row * SCREEN_WIDTH + column] != 0;
    }
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace arkenta::datagen
