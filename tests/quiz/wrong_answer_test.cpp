#include "quiz/wrong_answer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "geometry/fixed_point.h"
#include "geometry/renderer.h"
#include "shapes/object_types.h"
#include "shapes/shape_storage.h"
#include "support/file_contents.h"
#include "texts/catalog_tables.h"
#include "texts/text_catalog.h"

namespace arkenta {
namespace {

// The shapes file and one object file of the run folder, loaded as the quiz
// loads them.
class WrongAnswer : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    ASSERT_EQ(chdir(ARKENTA_RUN_DIR), 0);
    load_shapes_file();
    if (matrix_stack == nullptr) create_matrix_stack();
  }
  void load_type(int16_t type) {
    release();
    const ObjectTypeInfo& info = object_types[type];
    fold_stages = alloc_table4(FOLD_STAGE_COUNT, info.face_count,
                               info.points_per_face, 3);
    load_object_file(type);
  }
  void release() {
    if (fold_stages != nullptr) free_table4(fold_stages);
    fold_stages = nullptr;
  }
  void TearDown() override {
    release();
    load_shapes_file();  // undoes colourings a test wrote
  }

  struct Centre {
    double x, y, z;
  };
  // The points of a look on face record f of the closed solid: its corners
  // and the middles of its edges, as the border positions name them.
  static std::vector<Centre> look_points(int16_t type, int f, FaceLook look) {
    const int corners = face_corners(type, f);
    std::vector<Centre> points;
    for (int position = 0; position < 2 * corners; ++position) {
      if ((look.points >> position & 1) == 0) continue;
      const Fixed* a = fold_stages[FOLD_STAGE_COUNT - 1][f][position / 2];
      const Fixed* b =
          fold_stages[FOLD_STAGE_COUNT - 1][f][(position / 2 + 1) % corners];
      const double t = position % 2 ? 0.5 : 0;
      points.push_back({(a[0] + t * (b[0] - a[0])) / 65536.0,
                        (a[1] + t * (b[1] - a[1])) / 65536.0,
                        (a[2] + t * (b[2] - a[2])) / 65536.0});
    }
    return points;
  }
  static Centre closed_centre(int16_t type, int f) {
    const int corners = face_corners(type, f);
    Centre c{0, 0, 0};
    for (int k = 0; k < corners; ++k) {
      const Fixed* p = fold_stages[FOLD_STAGE_COUNT - 1][f][k];
      c.x += p[0] / 65536.0 / corners;
      c.y += p[1] / 65536.0 / corners;
      c.z += p[2] / 65536.0 / corners;
    }
    return c;
  }
};

// One wrong candidate explained, checked: the face marked on the chosen
// solid faces the viewer in the orientation shown, it differs from what the
// net face marked would show there, and that net face is the one the turn
// found folds onto it; two or three lines, each within the message box.
// The codes are the colourings' face codes in logical face order.
void expect_explained(int16_t type, const uint8_t* right_codes,
                      const uint8_t* chosen_codes, const std::string& where) {
  const SolidRecord& info = SOLID_RECORDS[type];
  WrongAnswerReason reason;
  ASSERT_TRUE(explain_wrong_answer(type, right_codes, chosen_codes, &reason))
      << where;
  const int16_t f = reason.candidate_face;
  const int16_t g = reason.net_face;

  // Shown: the face straight at the viewer, in front of all others (the
  // mean depth of its corners, faces of other corner counts alike).
  load_identity();
  rotate_about_axis(reason.tilt, AXIS_X);
  rotate_about_axis(reason.spin, AXIS_Y);
  double nearest = 0, depth_of_face = 0;
  for (int h = 0; h < info.face_count; ++h) {
    double depth = 0;
    for (int k = 0; k < face_corners(type, h); ++k) {
      const Fixed* p = fold_stages[FOLD_STAGE_COUNT - 1][h][k];
      Fixed out[4];
      transform_point(p[0], p[1], p[2], FIXED_ONE, out);
      depth += static_cast<double>(out[2]) / face_corners(type, h);
    }
    nearest = std::min(nearest, depth);
    if (h == f) depth_of_face = depth;
  }
  EXPECT_LT(depth_of_face, 0) << where;
  EXPECT_EQ(depth_of_face, nearest) << where;

  // The net face folds onto it under the turn, and looks otherwise.
  const WrongAnswer::Centre from = WrongAnswer::closed_centre(type, g),
                            to = WrongAnswer::closed_centre(type, f);
  const double(*m)[3] = reason.turn.matrix;
  EXPECT_NEAR(from.x * m[0][0] + from.y * m[1][0] + from.z * m[2][0], to.x,
              1e-3)
      << where;
  EXPECT_NEAR(from.x * m[0][1] + from.y * m[1][1] + from.z * m[2][1], to.y,
              1e-3)
      << where;
  EXPECT_NEAR(from.x * m[0][2] + from.y * m[1][2] + from.z * m[2][2], to.z,
              1e-3)
      << where;
  auto slot_of = [&](int16_t record) {
    for (int n = 0; n < info.face_count; ++n)
      if (FACE_MAP[type][n] == record) return n;
    return -1;
  };
  const FaceLook would =
      turned_look(reason.turn, g, face_look(type, g, right_codes[slot_of(g)]));
  const FaceLook shown = face_look(type, f, chosen_codes[slot_of(f)]);
  EXPECT_FALSE(would == shown) << where;
  EXPECT_GE(reason.line_count, 2) << where;
  for (int i = 0; i < reason.line_count; ++i)
    EXPECT_LE(std::strlen(reason.lines[i]), 56u)
        << where << ": " << reason.lines[i];
}

// For every question of the five's bank and both wrong candidates.
TEST_F(WrongAnswer, EveryWrongCandidateOfTheBankIsExplained) {
  for (int16_t type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    load_type(type);
    for (int level = 0; level < LEVEL_COUNT; ++level)
      for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q)
        for (int j = 1; j < 3; ++j) {
          const uint8_t* question = questions[type][level][q];
          expect_explained(type, face_codes[type][question[0]],
                           face_codes[type][question[j]],
                           "type " + std::to_string(type) + " level " +
                               std::to_string(level) + " question " +
                               std::to_string(q) + " candidate " +
                               std::to_string(j));
        }
  }
}

// The triangular prism's own bank: two triangles and three squares, each
// face's patch from its own corner count's mark sets. The object file's
// fold stages go into the quiz's table as the quiz loads an object file;
// the bank file ends with its colourings' face codes and its questions.
TEST_F(WrongAnswer, EveryWrongCandidateOfThePrismsBankIsExplained) {
  constexpr int16_t PRISM = TRIANGULAR_PRISM;
  const SolidRecord& info = SOLID_RECORDS[PRISM];
  const std::string object =
      read_file(std::string(ARKENTA_RUN_DIR) + "/" + info.file_name);
  const size_t stage_points =
      static_cast<size_t>(info.face_count) * info.points_per_face * 3;
  ASSERT_EQ(object.size(), FOLD_STAGE_COUNT * stage_points * sizeof(Fixed));
  release();
  fold_stages =
      alloc_table4(FOLD_STAGE_COUNT, info.face_count, info.points_per_face, 3);
  for (int st = 0; st < FOLD_STAGE_COUNT; ++st)
    std::memcpy(fold_stages[st][0][0],
                object.data() + st * stage_points * sizeof(Fixed),
                stage_points * sizeof(Fixed));

  const std::string bank =
      read_file(std::string(ARKENTA_RUN_DIR) + "/akbnk05.dat");
  const size_t faces = static_cast<size_t>(info.face_count);
  const size_t tail =
      COLOURINGS_PER_TYPE * faces + LEVEL_COUNT * QUESTIONS_PER_LEVEL * 3;
  ASSERT_GT(bank.size(), tail);
  auto codes_of = [&](int colouring) {
    return reinterpret_cast<const uint8_t*>(bank.data()) + bank.size() - tail +
           colouring * faces;
  };
  const uint8_t* prism_questions = codes_of(COLOURINGS_PER_TYPE);
  int patched_squares = 0;
  for (int level = 0; level < LEVEL_COUNT; ++level)
    for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
      const uint8_t* question =
          prism_questions + (level * QUESTIONS_PER_LEVEL + q) * 3;
      for (int n = 0; n < info.face_count; ++n)
        patched_squares += face_corners(PRISM, FACE_MAP[PRISM][n]) == 4 &&
                           face_pattern(codes_of(question[0])[n]) >= 2;
      for (int j = 1; j < 3; ++j)
        expect_explained(PRISM, codes_of(question[0]), codes_of(question[j]),
                         "prism level " + std::to_string(level) + " question " +
                             std::to_string(q) + " candidate " +
                             std::to_string(j));
    }
  // The bank's squares carry patches: the squares' group is exercised.
  EXPECT_GT(patched_squares, 0);
}

// A candidate that is the right one's mirror image is called one; with one
// face more changed it is explained face by face again. The mirror image is
// made here by moving every patch's points through a mirror of the solid.
TEST_F(WrongAnswer, AMirrorImageIsSaidToBeOne) {
  const std::string mirror_line =
      "This one is the mirror image of the net's solid.";
  constexpr uint8_t CHOSEN = 199;
  for (int16_t type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    load_type(type);
    const ObjectTypeInfo& info = object_types[type];
    std::vector<std::vector<Vec3>> points(info.face_count);
    for (int f = 0; f < info.face_count; ++f)
      for (int k = 0; k < info.points_per_face; ++k) {
        const Fixed* p = fold_stages[FOLD_STAGE_COUNT - 1][f][k];
        points[f].push_back({p[0] / 65536.0, p[1] / 65536.0, p[2] / 65536.0});
      }
    FaceSymmetry mirror{};
    for (const FaceSymmetry& g :
         face_symmetries(points, info.corners_per_face, true))
      if (!g.proper) mirror = g;
    auto same_points = [](std::vector<Centre> a, std::vector<Centre> b) {
      if (a.size() != b.size()) return false;
      for (const Centre& p : a) {
        bool found = false;
        for (const Centre& q : b)
          found |= std::hypot(p.x - q.x, p.y - q.y, p.z - q.z) < 1e-3;
        if (!found) return false;
      }
      return true;
    };
    // The right colourings of the difficult questions, mirrored face by face
    // where every mirrored patch is one the file describes.
    int mirrors = 0, bank_mirrors = 0;
    for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
      const uint8_t* question = questions[type][2][q];
      for (int j = 1; j < 3; ++j) {
        WrongAnswerReason reason;
        ASSERT_TRUE(
            explain_wrong_answer(type, question[0], question[j], &reason));
        bank_mirrors += reason.lines[0] == mirror_line;
      }
      bool made = true;
      for (int n = 0; n < info.face_count && made; ++n) {
        const int f = FACE_MAP[type][n];
        const FaceLook look = face_look(type, static_cast<int16_t>(f),
                                        face_codes[type][question[0]][n]);
        std::vector<Centre> want;
        for (const Centre& p : look_points(type, f, look)) {
          const double(*m)[3] = mirror.matrix;
          want.push_back({p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0],
                          p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1],
                          p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2]});
        }
        const int image = mirror.face_image[f];
        const int slot = static_cast<int>(
            std::find(FACE_MAP[type], FACE_MAP[type] + info.face_count, image) -
            FACE_MAP[type]);
        made = false;
        for (int code = 0; code < 256 && !made; ++code) {
          const FaceLook l = face_look(type, static_cast<int16_t>(image),
                                       static_cast<uint8_t>(code));
          if ((l.points == 0) == (look.points == 0) &&
              (l.points == 0 || l.colour_slot == look.colour_slot) &&
              same_points(look_points(type, image, l), want)) {
            face_codes[type][CHOSEN][slot] = static_cast<uint8_t>(code);
            made = true;
          }
        }
      }
      if (!made) continue;
      WrongAnswerReason reason;
      if (!explain_wrong_answer(type, question[0], CHOSEN, &reason))
        continue;  // a colouring the same as its mirror image
      ++mirrors;
      EXPECT_EQ(reason.lines[0], mirror_line) << "type " << type << " " << q;
      // Another colour on one coloured face.
      int n = 0;
      while (face_pattern(face_codes[type][CHOSEN][n]) == 0) ++n;
      face_codes[type][CHOSEN][n] ^= 0x40;
      ASSERT_TRUE(explain_wrong_answer(type, question[0], CHOSEN, &reason));
      EXPECT_NE(reason.lines[0], mirror_line) << "type " << type << " " << q;
    }
    EXPECT_GT(mirrors, 0) << "type " << type;
    // The bank's difficult level offers mirror images too.
    EXPECT_GT(bank_mirrors, 0) << "type " << type;
  }
}

// What the message says, face by face, on a cube whose other faces are
// painted so that no turn but the identity keeps them.
TEST_F(WrongAnswer, SaysWhatDiffers) {
  const int16_t type = 1;
  load_type(type);
  const uint8_t* sets = mark_sets[1];
  // Two described sets of the same shape, one the other turned a quarter
  // (two ring positions), and one of another size.
  int turned_a = -1, turned_b = -1, other = -1;
  for (int a = 0; a < MARK_SETS_PER_GROUP && turned_a < 0; ++a)
    for (int b = 0; b < MARK_SETS_PER_GROUP; ++b) {
      const uint8_t quarter =
          static_cast<uint8_t>((sets[a] << 2) | (sets[a] >> 6));
      if (sets[a] != 0 && sets[b] == quarter && a != b) {
        turned_a = a;
        turned_b = b;
        break;
      }
    }
  ASSERT_GE(turned_a, 0);
  for (int c = 0; c < MARK_SETS_PER_GROUP; ++c)
    if (sets[c] != 0 && std::popcount(sets[c]) != std::popcount(sets[turned_a]))
      other = c;
  ASSERT_GE(other, 0);
  auto patch = [](int set, int colour) {
    return static_cast<uint8_t>(colour << 6 | (set + 2));
  };
  struct Case {
    uint8_t right, chosen;
    const char* net;
    const char* says;
  };
  const Case cases[] = {
      {0x01, 0xC1, "On the net, this face is all red;",
       "on the one you chose it is all yellow."},
      {0x00, 0x41, "On the net, this face is plain gray;",
       "on the one you chose it is all green."},
      {0x81, 0x00, "On the net, this face is all light blue;",
       "on the one you chose it is plain gray."},
      {patch(0, 0), patch(0, 3),
       "On the net, this face is gray with a red patch;",
       "on the one you chose it is gray with a yellow patch."},
      {0x01, patch(0, 0), "On the net, this face is all red;",
       "on the one you chose it is gray with a red patch."},
      {patch(0, 0), 0x00, "On the net, this face is gray with a red patch;",
       "on the one you chose it is plain gray."},
      {patch(turned_a, 1), patch(turned_b, 1),
       "On the net, this face has a green patch;",
       "on the one you chose it points the other way."},
      {patch(turned_a, 1), patch(other, 1),
       "On the net, this face has a green patch;",
       "on the one you chose it has another shape."},
  };
  constexpr uint8_t RIGHT = 198, CHOSEN = 199;
  const uint8_t others[] = {0x01, 0x41, 0x81, 0xC1, 0x00};
  for (const Case& c : cases) {
    for (int n = 1; n < 6; ++n)
      face_codes[type][RIGHT][n] = face_codes[type][CHOSEN][n] = others[n - 1];
    face_codes[type][RIGHT][0] = c.right;
    face_codes[type][CHOSEN][0] = c.chosen;
    WrongAnswerReason reason;
    ASSERT_TRUE(explain_wrong_answer(type, RIGHT, CHOSEN, &reason)) << c.says;
    ASSERT_EQ(reason.line_count, 2) << c.says;
    EXPECT_STREQ(reason.lines[0], c.net);
    EXPECT_STREQ(reason.lines[1], c.says);
    EXPECT_EQ(reason.candidate_face, FACE_MAP[type][0]) << c.says;
    EXPECT_EQ(reason.net_face, FACE_MAP[type][0]) << c.says;
  }
  // Nothing to explain when the two agree under some turn.
  WrongAnswerReason reason;
  EXPECT_FALSE(explain_wrong_answer(type, RIGHT, RIGHT, &reason));
}

// In another language the reason is that catalogue's sentence, its looks
// the catalogue's too, its lines where the translation breaks them.
TEST_F(WrongAnswer, SaysItInTheLanguageChosen) {
  const int16_t type = 1;
  load_type(type);
  const char* const sentence[] = {
      "Im Netz ist diese Fl\xC3\xA4"
      "che {net_look};\nbeim gew\xC3\xA4hlten {chosen_look}."};
  const char* const red[] = {"ganz rot"};
  const char* const yellow[] = {"ganz gelb"};
  const CatalogueMessage messages[] = {
      {"On the net, this face is {net_look};\n"
       "on the one you chose it is {chosen_look}.",
       nullptr, sentence, 1},
      {"all red", nullptr, red, 1},
      {"all yellow", nullptr, yellow, 1},
  };
  const Catalogue xx = {"xx", "nplurals=2; plural=(n != 1);", messages, 3};
  ASSERT_TRUE(use_text_catalogue(xx));
  constexpr uint8_t RIGHT = 198, CHOSEN = 199;
  const uint8_t others[] = {0x01, 0x41, 0x81, 0xC1, 0x00};
  for (int n = 1; n < 6; ++n)
    face_codes[type][RIGHT][n] = face_codes[type][CHOSEN][n] = others[n - 1];
  face_codes[type][RIGHT][0] = 0x01;   // all red
  face_codes[type][CHOSEN][0] = 0xC1;  // all yellow
  WrongAnswerReason reason;
  const bool explained = explain_wrong_answer(type, RIGHT, CHOSEN, &reason);
  set_text_language("en");
  ASSERT_TRUE(explained);
  ASSERT_EQ(reason.line_count, 2);
  EXPECT_STREQ(reason.lines[0],
               "Im Netz ist diese Fl\xC3\xA4"
               "che ganz rot;");
  EXPECT_STREQ(reason.lines[1], "beim gew\xC3\xA4hlten ganz gelb.");
}

}  // namespace
}  // namespace arkenta
