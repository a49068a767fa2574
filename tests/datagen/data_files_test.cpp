#include "data_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

#include "built_files.h"
#include "checker.h"
#include "face_looks.h"
#include "generator.h"
#include "geometry/fixed_point.h"
#include "geometry/renderer.h"
#include "geometry/view.h"
#include "rendered_check.h"
#include "screen_check.h"
#include "shapes/object_types.h"
#include "type_analysis.h"

namespace arkenta::datagen {
namespace {

bool has_failure(const CheckReport& r, const std::string& text) {
  return std::any_of(
      r.failures.begin(), r.failures.end(),
      [&](const std::string& f) { return f.find(text) != std::string::npos; });
}

std::string all_failures(const CheckReport& r) {
  std::string s;
  for (const auto& f : r.failures) s += f + "\n";
  return s;
}

TEST(GeneratedData, GeneratingAgainGivesTheSameBytesAsTheBuild) {
  const GeneratedData again = generate_data();
  const int block[5] = {288, 576, 576, 864, 720};
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t) {
    std::vector<uint8_t> on_disk;
    std::string error;
    ASSERT_TRUE(read_file(
        std::string(ARKENTA_RUN_DIR) + "/" + object_types[t].file_name,
        &on_disk, &error));
    EXPECT_EQ(on_disk.size(), 21u * block[t]);
    EXPECT_EQ(object_file_bytes(again.objects[t]), on_disk) << "type " << t;
  }
  std::vector<uint8_t> shapes;
  std::string error;
  ASSERT_TRUE(read_file(std::string(ARKENTA_RUN_DIR) + "/akshapes.dat", &shapes,
                        &error));
  EXPECT_EQ(shapes_file_bytes(again.shapes), shapes);
  // And the solids not offered: their object and bank files.
  ASSERT_EQ(static_cast<int>(again.extra_objects.size()), EXTRA_SOLID_COUNT);
  for (int i = 0; i < EXTRA_SOLID_COUNT; ++i) {
    const int type = OFFERED_SOLID_COUNT + i;
    std::vector<uint8_t> object, bank;
    ASSERT_TRUE(read_file(
        std::string(ARKENTA_RUN_DIR) + "/" + SOLID_RECORDS[type].file_name,
        &object, &error));
    ASSERT_TRUE(
        read_file(std::string(ARKENTA_RUN_DIR) + "/" + bank_file_name(type),
                  &bank, &error));
    EXPECT_EQ(object_file_bytes(again.extra_objects[i]), object) << type;
    EXPECT_EQ(bank_file_bytes(type, again.extra_banks[i]), bank) << type;
  }
}

TEST(GeneratedData, TheBuiltFilesPassEveryCheck) {
  const Files& f = built_files();
  const CheckReport r = check_data(f.objects, f.shapes);
  EXPECT_TRUE(r.failures.empty()) << all_failures(r);
  EXPECT_NE(r.summary.find("icosahedron"), std::string::npos);
}

TEST(GeneratedData, ReadersRejectFilesOfTheWrongSize) {
  const std::string dir = ::testing::TempDir() + "/datagen_short";
  std::string error;
  ASSERT_EQ(system(("mkdir -p " + dir).c_str()), 0);
  ASSERT_TRUE(
      write_file(dir + "/akobj08.dat", std::vector<uint8_t>(100), &error));
  ObjectData data;
  EXPECT_FALSE(read_object_file(dir, 2, &data, &error));
  EXPECT_NE(error.find("akobj08.dat holds 100 bytes, expected 12096"),
            std::string::npos)
      << error;
  ASSERT_TRUE(write_file(dir + "/akshapes.dat", {1, 1, 9}, &error));
  ShapesData shapes;
  EXPECT_FALSE(read_shapes_file(dir, &shapes, &error));
  EXPECT_NE(error.find("names bit 9"), std::string::npos) << error;
}

// The bound for every frame can only be more careful than the frames it
// covers.
TEST(GeneratedData, TheLongRunBoundIsNoLooserThanTheSimulatedFrames) {
  const Files& f = built_files();
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t) {
    bool proof_ok = false;
    const int bound = candidate_envelope_margin(f.objects[t], &proof_ok).pixels;
    EXPECT_TRUE(proof_ok);
    EXPECT_LE(bound, candidate_margin(f.objects[t], 900).pixels)
        << "type " << t;
    EXPECT_GE(bound, 0) << "type " << t;
  }
}

// Asked for more room than any net leaves, the generator names the type
// instead of building from a plan it does not have.
TEST(GeneratedData, NoNetThatFitsIsAnErrorNamingTheType) {
  try {
    choose_net(0, 1000);
    ADD_FAILURE() << "a plan came back";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("no net of the tetrahedron (type 0) "
                                         "keeps 1000 px from the border"),
              std::string::npos)
        << e.what();
  }
}

// The bound for any orientation holds for turns the quiz never makes, in
// every slot, with the program's own matrix and projection.
TEST(GeneratedData, TheAnyOrientationBoundHoldsForRandomTurns) {
  const Files& f = built_files();
  if (matrix_stack == nullptr) create_matrix_stack();
  std::mt19937 random(4);
  std::uniform_real_distribution<double> angle(-180, 180);
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t) {
    const ObjectData& d = f.objects[t];
    double radius = 0;
    for (int i = 0; i < d.faces; ++i)
      for (int k = 0; k < d.points; ++k)
        radius = std::max(radius, std::sqrt(std::pow(d.at(20, i, k, 0), 2.0) +
                                            std::pow(d.at(20, i, k, 1), 2.0) +
                                            std::pow(d.at(20, i, k, 2), 2.0)) /
                                      65536);
    const int bound = sphere_margin(t, radius).pixels;
    load_identity();
    int tightest = 1 << 30;
    for (int turn = 0; turn < 2000; ++turn) {
      rotate_about_axis(angle(random), static_cast<int16_t>(1 + turn % 3));
      for (int slot = 0; slot < 3; ++slot) {
        set_view(slot_view(slot), VIEW_SOLID);
        const ViewMapping& v = view_mapping;
        for (int i = 0; i < d.faces; ++i)
          for (int k = 0; k < d.points; ++k) {
            Fixed out[4];
            transform_point(d.at(20, i, k, 0), d.at(20, i, k, 1),
                            d.at(20, i, k, 2), FIXED_ONE, out);
            int16_t column, row;
            project_point(out[0], out[1], &column, &row);
            tightest =
                std::min({tightest, column - v.x_left, v.x_right - column,
                          row - v.y_top, v.y_bottom - row});
          }
      }
    }
    EXPECT_LE(bound, tightest) << "type " << t;
    EXPECT_GE(bound, REQUIRED_MARGIN) << "type " << t;
  }
}

// A face of the flat net folded over onto its neighbour: still flat, still
// joined, but lying on top of another face.
TEST(BrokenCopies, AnOverlappingNetIsCaught) {
  Files f = built_files();
  ObjectData& cube = f.objects[1];
  // Two faces joined at stage 0; the first is mirrored across their edge.
  int face = -1, shared[2];
  for (int g = 0; g < cube.faces && face < 0; ++g)
    for (int h = 0; h < cube.faces && face < 0; ++h) {
      int found = 0;
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4 && g != h; ++j)
          if (cube.at(0, g, i, 0) == cube.at(0, h, j, 0) &&
              cube.at(0, g, i, 1) == cube.at(0, h, j, 1) && found < 2)
            shared[found++] = i;
      if (found == 2) face = g;
    }
  ASSERT_GE(face, 0);
  const double ax = cube.at(0, face, shared[0], 0),
               ay = cube.at(0, face, shared[0], 1);
  const double bx = cube.at(0, face, shared[1], 0),
               by = cube.at(0, face, shared[1], 1);
  for (int k = 0; k < cube.points; ++k) {
    const double px = cube.at(0, face, k, 0) - ax,
                 py = cube.at(0, face, k, 1) - ay;
    const double ux = bx - ax, uy = by - ay, u2 = ux * ux + uy * uy;
    const double along = (px * ux + py * uy) / u2;
    cube.at(0, face, k, 0) = static_cast<int32_t>(ax + 2 * along * ux - px);
    cube.at(0, face, k, 1) = static_cast<int32_t>(ay + 2 * along * uy - py);
  }
  const CheckReport r = check_data(f.objects, f.shapes);
  EXPECT_TRUE(has_failure(r, "hexahedron: the flat net overlaps"))
      << all_failures(r);
}

TEST(BrokenCopies, APointOffScreenInOneAnimationFrameIsCaught) {
  Files f = built_files();
  ObjectData& octa = f.objects[2];
  // Stage 7 is drawn only in frame 7 and frame 82.
  for (int c = 0; c < 2; ++c) octa.at(7, 3, 1, c) += 12 * 65536;
  const CheckReport r = check_data(f.objects, f.shapes);
  EXPECT_TRUE(has_failure(r, "octahedron: off screen")) << all_failures(r);
  EXPECT_TRUE(has_failure(r, "(stage 7), face record 3, point 1"))
      << all_failures(r);
}

TEST(BrokenCopies, ACandidateTooLargeForItsSlotIsCaught) {
  Files f = built_files();
  for (int32_t& v : f.objects[0].coords) v = v / 10 * 16;
  const CheckReport r = check_data(f.objects, f.shapes);
  EXPECT_TRUE(has_failure(r, "tetrahedron: off screen or too near the border"))
      << all_failures(r);
  EXPECT_TRUE(has_failure(r, "candidate frame")) << all_failures(r);
}

// A little larger, the tetrahedron still clears its slot in every turn the
// quiz makes, but not with a vertex pointing straight up.
TEST(BrokenCopies, ASolidThatFitsOnlyTheQuizTurnsIsCaught) {
  Files f = built_files();
  for (int32_t& v : f.objects[0].coords) v = v / 100 * 115;
  const CheckReport r = check_data(f.objects, f.shapes);
  EXPECT_TRUE(has_failure(r, "tetrahedron: the closed solid (circumradius"))
      << all_failures(r);
  EXPECT_TRUE(has_failure(r, "may leave its slot when turned"))
      << all_failures(r);
  EXPECT_FALSE(has_failure(r, "candidate frame")) << all_failures(r);
}

TEST(BrokenCopies, AWrongCandidateThatIsATurnOfTheRightOneIsCaught) {
  Files f = built_files();
  const int type = 4;  // whole faces only: a turn just moves the codes
  const TypeAnalysis a = analyse_type(f.objects[type]);
  const uint8_t* q = f.shapes.questions[type][0][3];
  const auto& turn = a.rotations[7];
  uint8_t turned[FACE_SLOTS] = {};
  for (int n = 0; n < 20; ++n) {
    const int record = FACE_MAP[type][n];
    const int image = turn.face_image[record];
    const int slot =
        std::find(FACE_MAP[type], FACE_MAP[type] + 20, image) - FACE_MAP[type];
    turned[slot] = f.shapes.face_codes[type][q[0]][n];
  }
  std::copy(turned, turned + FACE_SLOTS, f.shapes.face_codes[type][q[2]]);
  const CheckReport r = check_data(f.objects, f.shapes);
  EXPECT_TRUE(
      has_failure(r, "icosahedron: level 0 question 3: wrong candidate 2"))
      << all_failures(r);
}

// The pictures catch what the analysis may miss: a wrong candidate that
// differs from the right one only on a face that never turns into view
// shows the same pixels in every frame.
TEST(BrokenCopies, AWrongCandidateThatShowsTheRightOnesPixelsIsCaught) {
  Files f = built_files();
  const int type = 1;  // the hexahedron: two of its faces never show
  const TypeAnalysis a = analyse_type(f.objects[type]);
  const uint8_t* q = f.shapes.questions[type][0][3];
  uint8_t* wrong = f.shapes.face_codes[type][q[2]];
  std::copy(f.shapes.face_codes[type][q[0]],
            f.shapes.face_codes[type][q[0]] + FACE_SLOTS, wrong);
  int hidden = 0;
  while (a.seen[FACE_MAP[type][hidden]]) ++hidden;
  wrong[hidden] ^= 0x40;  // another colour on the hidden face
  {
    RenderedLooks looks(f.objects[type], f.shapes);
    EXPECT_TRUE(looks.look_alike(q[0], q[2]));
    EXPECT_FALSE(looks.look_alike(q[0], q[1]));
  }
  const CheckReport r = check_data(f.objects, f.shapes);
  EXPECT_TRUE(has_failure(r,
                          "hexahedron: level 0 question 3: wrong candidate 2 "
                          "(colouring " +
                              std::to_string(q[2]) +
                              ") shows the right one's pixels in every frame"))
      << all_failures(r);
}

// The question the program asks names a colouring the file does not hold.
TEST(BrokenCopies, AColouringNumberBeyondTheTableIsCaught) {
  Files f = built_files();
  f.shapes.questions[0][0][3][1] = 250;
  const CheckReport r = check_data(f.objects, f.shapes);
  EXPECT_TRUE(has_failure(
      r, "tetrahedron: level 0 question 3 names a colouring beyond 199"))
      << all_failures(r);
}

// Patches the quiz could not draw as meant, one fault per row.
TEST(BrokenCopies, BadPatchesAreCaught) {
  struct Case {
    const char* what;
    int type;
    uint8_t set_mask;  // replaces mark set 0 of the type's group
    uint8_t code;      // put on every face of colouring 0
    const char* expected;
  };
  const Case cases[] = {
      {"a set the file does not describe", 1, 0, 63, "does not describe"},
      {"a patch on the icosahedron, which stores corners only", 4, 0x07, 2,
       "does not store"},
      {"the middle triangle, the same after a turn", 2, 0x2A, 2,
       "looks the same after a turn"},
      {"two corners and the midpoint between them", 0, 0x31, 2,
       "(almost) no area"},
  };
  for (const Case& c : cases) {
    Files f = built_files();
    const int group = object_types[c.type].corners_per_face - 3;
    if (c.set_mask) f.shapes.sets[group][0] = c.set_mask;
    for (int n = 0; n < object_types[c.type].face_count; ++n)
      f.shapes.face_codes[c.type][0][n] = c.code;
    const CheckReport r = check_data(f.objects, f.shapes);
    EXPECT_TRUE(has_failure(r, c.expected)) << c.what << "\n"
                                            << all_failures(r);
  }
}

}  // namespace
}  // namespace arkenta::datagen
