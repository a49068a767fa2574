// The solids beyond the offered five: each face's patches from its own
// corner count's group, their bank files read back strictly, and the
// checker's proofs on the built banks, with the faults it must find.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "checker.h"
#include "data_files.h"
#include "display/display_model.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "face_looks.h"
#include "generator.h"
#include "geometry/fixed_point.h"
#include "geometry/renderer.h"
#include "geometry/view.h"
#include "hosts/scripted_host.h"
#include "pc/adapter.h"
#include "presentation/png_file.h"
#include "shapes/shape_storage.h"
#include "support/temp_folder.h"
#include "type_analysis.h"

namespace arkenta::datagen {
namespace {

constexpr int PRISM = TRIANGULAR_PRISM;

struct Extra {
  ObjectData object;
  SolidBank bank;
};

// The built files of the solid not offered `type`, read once.
const Extra& built(int type) {
  static Extra extras[SOLID_RECORD_COUNT];
  static bool read[SOLID_RECORD_COUNT] = {};
  if (!read[type]) {
    read[type] = true;
    std::string error;
    EXPECT_TRUE(
        read_object_file(ARKENTA_RUN_DIR, type, &extras[type].object, &error))
        << error;
    EXPECT_TRUE(
        read_bank_file(ARKENTA_RUN_DIR, type, &extras[type].bank, &error))
        << error;
  }
  return extras[type];
}

const Extra& built_prism() { return built(PRISM); }

std::string failures_of(const CheckReport& r) {
  std::string s;
  for (const std::string& f : r.failures) s += f + "\n";
  return s;
}

bool has_failure(const CheckReport& r, const std::string& text) {
  return failures_of(r).find(text) != std::string::npos;
}

TEST(ExtraSolids, APatchCodeIsDrawnFromTheGroupOfItsFacesCorners) {
  const Extra& e = built_prism();
  const TypeAnalysis a = analyse_type(e.object);
  // Face records 0 and 4 are the triangles, 1 to 3 the squares: the same
  // code names set 0 of the triangles' group on one, of the squares' on the
  // other.
  const uint8_t code = 0x42;
  for (int f : {0, 1}) {
    const int group = face_corners(PRISM, f) - 3;
    Look look;
    const char* why = nullptr;
    ASSERT_TRUE(
        look_of_code(PRISM, f, code, e.bank.sets, a.solid[f], &look, &why))
        << why;
    std::vector<int> points;
    ASSERT_TRUE(mark_set_points(PRISM, f, e.bank.sets[group][0], &points));
    uint8_t mask = 0;
    for (int p : points) mask |= static_cast<uint8_t>(1 << p);
    EXPECT_EQ(look.points & mask, look.points) << "face record " << f;
    EXPECT_EQ(look.colour, 1);
  }
  // A set only the squares' group describes is no patch of a triangle.
  const int beyond = static_cast<int>(e.bank.sets[0].size());
  ASSERT_LT(beyond, static_cast<int>(e.bank.sets[1].size()));
  Look look;
  const char* why = nullptr;
  const uint8_t square_only = static_cast<uint8_t>(2 + beyond);
  EXPECT_TRUE(look_of_code(PRISM, 1, square_only, e.bank.sets, a.solid[1],
                           &look, &why));
  EXPECT_FALSE(look_of_code(PRISM, 0, square_only, e.bank.sets, a.solid[0],
                            &look, &why));
}

TEST(ExtraSolids, ABankFileGoesOutAndComesBackAsItWas) {
  const Extra& e = built_prism();
  TempFolder dir{"bank"};
  std::string error;
  const std::string path = dir.path().string() + "/" + bank_file_name(PRISM);
  ASSERT_TRUE(write_file(path, bank_file_bytes(PRISM, e.bank), &error));
  SolidBank read;
  ASSERT_TRUE(read_bank_file(dir.path().string(), PRISM, &read, &error))
      << error;
  EXPECT_EQ(bank_file_bytes(PRISM, read), bank_file_bytes(PRISM, e.bank));
  EXPECT_EQ(bank_file_name(PRISM), "akbnk05.dat");
}

TEST(ExtraSolids, TheBankReaderRefusesWhatIsNotThisSolidsBank) {
  const std::vector<uint8_t> good = bank_file_bytes(PRISM, built_prism().bank);
  struct Case {
    const char* what;
    void (*spoil)(std::vector<uint8_t>*);
    const char* expected;
  };
  const Case cases[] = {
      {"another file's head", [](std::vector<uint8_t>* b) { (*b)[0] = 'X'; },
       "is not a bank file"},
      {"a later format", [](std::vector<uint8_t>* b) { (*b)[4] = 2; },
       "is of format 2"},
      {"a face of other corners", [](std::vector<uint8_t>* b) { (*b)[6] = 4; },
       "is not the bank of a triangular-prism"},
      {"cut short", [](std::vector<uint8_t>* b) { b->pop_back(); },
       "bytes, expected"},
      {"a byte too many", [](std::vector<uint8_t>* b) { b->push_back(0); },
       "bytes, expected"},
      {"nothing after the head", [](std::vector<uint8_t>* b) { b->resize(11); },
       "mark sets cut short"},
  };
  for (const Case& c : cases) {
    TempFolder dir{"bad_bank"};
    std::vector<uint8_t> bytes = good;
    c.spoil(&bytes);
    std::string error;
    ASSERT_TRUE(write_file(dir.path().string() + "/" + bank_file_name(PRISM),
                           bytes, &error));
    SolidBank bank;
    EXPECT_FALSE(read_bank_file(dir.path().string(), PRISM, &bank, &error))
        << c.what;
    EXPECT_NE(error.find(c.expected), std::string::npos)
        << c.what << ": " << error;
  }
}

TEST(ExtraSolids, TheBuiltBanksPassTheBatteryOfTheFive) {
  for (int type = OFFERED_SOLID_COUNT; type < SOLID_RECORD_COUNT; ++type) {
    const Extra& e = built(type);
    const CheckReport r = check_extra_solid(e.object, e.bank);
    EXPECT_TRUE(r.failures.empty()) << failures_of(r);
    EXPECT_NE(r.summary.find("| " + std::string(SOLID_RECORDS[type].key) +
                             " | difficult |"),
              std::string::npos)
        << r.summary;
  }
}

// A box of three edge lengths has only four mirrors. Spun as it is built,
// every face turns into view and none of its mirrors keeps every seen face
// in place, so a painting in whole faces still differs from its mirror
// image; and a mirror keeps the faces in front at the start in front, so
// that the difficult questions' first picture can be its own mirror image.
TEST(ExtraSolids, TheCuboidShowsEveryFaceAndItsMirrorImagesStandApart) {
  const Extra& e = built(CUBOID);
  const TypeAnalysis a = analyse_type(e.object);
  ASSERT_EQ(a.rotations.size(), 4u);
  ASSERT_EQ(a.reflections.size(), 4u);
  EXPECT_EQ(a.seen_count, 6);
  // Whole faces, no two opposite faces alike.
  const std::vector<uint8_t> codes = {0x01, 0x41, 0x81, 0xC1, 0x01, 0x41};
  Colouring whole;
  std::string why;
  ASSERT_TRUE(colouring_of_codes(a, codes, e.bank.sets, &whole, &why)) << why;
  bool front_kept = false;
  for (const FaceSymmetry& g : a.reflections) {
    EXPECT_GE(difference(a, whole, mapped_colouring(g, whole)), 1);
    bool keeps = true;
    for (int f = 0; f < 6; ++f)
      keeps = keeps && a.in_front[g.face_image[f]] == a.in_front[f];
    front_kept = front_kept || keeps;
  }
  EXPECT_TRUE(front_kept);
  EXPECT_GE(std::count(a.in_front.begin(), a.in_front.end(), true), 2);
}

TEST(ExtraSolids, TheCheckerFindsAFaultInABankAndNamesItsFile) {
  struct Case {
    const char* what;
    void (*spoil)(SolidBank*);
    const char* expected;
  };
  const Case cases[] = {
      {"a wrong candidate that is the right one",
       [](SolidBank* b) { b->questions[2][7][1] = b->questions[2][7][0]; },
       "akbnk05.dat: triangular-prism: level 2 question 7: wrong candidate 1"},
      {"a square's patch on a triangle",
       [](SolidBank* b) {
         // Logical face 0 is face record 0, a triangle.
         b->face_codes[0][0] = static_cast<uint8_t>(2 + b->sets[0].size());
       },
       "akbnk05.dat: triangular-prism: colouring 0, face record 0"},
      {"one set of candidates asked twice",
       [](SolidBank* b) {
         for (int k = 0; k < 3; ++k)
           b->questions[1][9][k] = b->questions[1][8][k];
       },
       "its three candidates are those of level 1 question 8"},
  };
  for (const Case& c : cases) {
    Extra e = built_prism();
    c.spoil(&e.bank);
    const CheckReport r = check_extra_solid(e.object, e.bank);
    EXPECT_TRUE(has_failure(r, c.expected)) << c.what << "\n" << failures_of(r);
  }
}

// A question of solid `type`'s bank as the quiz would show it: the net of
// the right colouring on the left, the three candidates on the right. Every
// whole face of the net shows its colour at its centre; the picture is left
// in the tests' folder to be looked at.
void draw_a_question(int type) {
  SCOPED_TRACE(SOLID_RECORDS[type].key);
  const Extra& e = built(type);
  ScriptedHost host;
  fold_stages =
      alloc_table4(FOLD_STAGE_COUNT, e.object.faces, e.object.points, 3);
  view_points = alloc_table3(e.object.faces, e.object.points, 3);
  for (int st = 0; st < FOLD_STAGE_COUNT; ++st)
    for (int f = 0; f < e.object.faces; ++f)
      for (int k = 0; k < e.object.points; ++k)
        for (int c = 0; c < 3; ++c)
          fold_stages[st][f][k][c] = e.object.at(st, f, k, c);
  uint8_t old_sets[MARK_SET_GROUPS][MARK_SETS_PER_GROUP];
  std::copy(&mark_sets[0][0], &mark_sets[0][0] + sizeof mark_sets,
            &old_sets[0][0]);
  for (int g = 0; g < MARK_SET_GROUPS; ++g)
    std::copy(e.bank.sets[g].begin(), e.bank.sets[g].end(), mark_sets[g]);
  current_object_type = static_cast<int16_t>(type);
  create_matrix_stack();
  load_identity();
  set_graphics_mode(1);
  set_colour(8);
  fill_rectangle(CANDIDATE_PANEL);

  const uint8_t* q = e.bank.questions[2][0];
  set_view(NET_VIEW, VIEW_NET);
  draw_net_coloured(static_cast<int16_t>(type), e.bank.face_codes[q[0]], 0);
  const uint8_t* pixels = page_pixels(draw_page);
  int whole = 0;
  for (int n = 0; n < e.object.faces; ++n) {
    const uint8_t code = e.bank.face_codes[q[0]][n];
    if (face_pattern(code) != 1) continue;
    const int f = FACE_MAP[type][n];
    ScreenPoint corners[8];
    const int count = project_face_corners(type, 0, f, corners);
    int x = 0, y = 0;
    for (int k = 0; k < count; ++k) x += corners[k].x, y += corners[k].y;
    EXPECT_EQ(pixels[y / count * SCREEN_WIDTH + x / count],
              FACE_COLOURS[face_colour_slot(code)])
        << "logical face " << n;
    ++whole;
  }
  EXPECT_GT(whole, 0);
  rotate_about_axis(30, AXIS_X);
  rotate_about_axis(20, AXIS_Y);
  for (int16_t slot = 0; slot < 3; ++slot)
    draw_candidate_coloured(static_cast<int16_t>(type),
                            e.bank.face_codes[q[slot]], slot);

  uint8_t palette[16];
  std::copy(DEFAULT_PALETTE, DEFAULT_PALETTE + 16, palette);
  palette[0] = 1;  // blue, as the program sets it
  palette[1] = 0;  // black outlines
  std::string error;
  EXPECT_TRUE(write_indexed_png(
      ::testing::TempDir() + "/" + SOLID_RECORDS[type].key + "_question.png",
      pixels, SCREEN_WIDTH, SCREEN_HEIGHT, palette, &error))
      << error;
  std::copy(&old_sets[0][0], &old_sets[0][0] + sizeof mark_sets,
            &mark_sets[0][0]);
  destroy_matrix_stack();
  free_table3(view_points);
  free_table4(fold_stages);
  view_points = nullptr;
  fold_stages = nullptr;
  current_object_type = 0;
}

TEST(ExtraSolids, AQuestionOfEachBankIsDrawnFaceByFace) {
  for (int type = OFFERED_SOLID_COUNT; type < SOLID_RECORD_COUNT; ++type)
    draw_a_question(type);
}

}  // namespace
}  // namespace arkenta::datagen
