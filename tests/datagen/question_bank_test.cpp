// The question bank as a test: what the checker proves of the built bank,
// and a small hand-made fault per property that it must refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "bank_check.h"
#include "built_files.h"
#include "checker.h"
#include "data_files.h"
#include "geometry/renderer.h"
#include "question_measures.h"
#include "random_source.h"
#include "shapes/object_types.h"
#include "solids/net_pieces.h"
#include "solids/solid_names.h"
#include "test_wise.h"
#include "test_wise_check.h"
#include "type_analysis.h"

namespace arkenta::datagen {
namespace {

struct Bank : Files {
  std::vector<TypeAnalysis> analyses;
  std::vector<BankType> types;

  // The looks of every colouring, as the checker reads them.
  void analyse() {
    analyses.clear();
    for (int t = 0; t < OBJECT_TYPE_COUNT; ++t)
      analyses.push_back(analyse_type(objects[t]));
    types.assign(OBJECT_TYPE_COUNT, {});
    for (int t = 0; t < OBJECT_TYPE_COUNT; ++t) {
      types[t] = {&analyses[t], {}, true, nullptr, ""};
      for (int c = 0; c < COLOURINGS_PER_TYPE; ++c) {
        std::vector<uint8_t> codes(objects[t].faces);
        for (int n = 0; n < objects[t].faces; ++n)
          codes[FACE_MAP[t][n]] = shapes.face_codes[t][c][n];
        Colouring looks;
        std::string why;
        EXPECT_TRUE(
            colouring_of_codes(analyses[t], codes, shapes.sets, &looks, &why))
            << why;
        types[t].colourings.push_back(looks);
      }
    }
  }
  std::vector<std::string> failures() const {
    std::vector<std::string> f;
    check_question_bank(types, shapes, &f);
    check_test_wise(types, shapes, &f);
    return f;
  }
  // The three candidates of a question, right one first.
  std::array<Colouring, 3> candidates(int type, int level, int q) const {
    const uint8_t* k = shapes.questions[type][level][q];
    return {types[type].colourings[k[0]], types[type].colourings[k[1]],
            types[type].colourings[k[2]]};
  }
  // Each question of the solid's levels given as right answer the
  // candidate the named candidate-only pick favours most.
  void favour(int type, const std::string& pick, int first_level,
              int last_level) {
    const auto& names = candidate_pick_names();
    const size_t p =
        std::find(names.begin(), names.end(), pick) - names.begin();
    ASSERT_LT(p, names.size()) << pick;
    const FaceFrames frames = face_frames(analyses[type]);
    for (int level = first_level; level <= last_level; ++level)
      for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
        const Pick shares = candidate_picks(analyses[type], frames,
                                            candidates(type, level, q))[p];
        make_right(
            type, level, q,
            std::max_element(shares.begin(), shares.end()) - shares.begin());
      }
  }
  // The right answer of a question moved to candidate k (0, 1 or 2).
  void make_right(int type, int level, int q, int k) {
    uint8_t* c = shapes.questions[type][level][q];
    std::rotate(c, c + k, c + 3);
  }
};

const Bank& built_bank() {
  static Bank bank = [] {
    Bank b;
    static_cast<Files&>(b) = built_files();
    b.analyse();
    return b;
  }();
  return bank;
}

bool has(const std::vector<std::string>& failures, const std::string& text) {
  return std::any_of(failures.begin(), failures.end(), [&](const auto& f) {
    return f.find(text) != std::string::npos;
  });
}

std::string joined(const std::vector<std::string>& failures) {
  std::string s;
  for (const auto& f : failures) s += f + "\n";
  return s;
}

int differences_of(const Bank& b, int type, const uint8_t* k, int dd[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      dd[i][j] =
          i == j ? 0
                 : difference(b.analyses[type], b.types[type].colourings[k[i]],
                              b.types[type].colourings[k[j]]);
  return 0;
}

// Each property of the built bank, measured here from the measures
// themselves, solid by solid.
TEST(QuestionBank, TheBuiltBankHoldsEveryProperty) {
  const Bank& b = built_bank();
  EXPECT_EQ(joined(b.failures()), "");
  double pooled_most = 0, pooled_least = 0;
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t) {
    const std::string solid = SOLIDS[t].name;
    std::vector<std::array<int, 3>> sets;
    double most = 0, least = 0, loose_most = 0, loose_least = 0;
    std::vector<double> scores[LEVEL_COUNT];
    int mirrors = 0, deep = 0;
    for (int level = 0; level < LEVEL_COUNT; ++level)
      for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
        const uint8_t* k = b.shapes.questions[t][level][q];
        std::array<int, 3> set{k[0], k[1], k[2]};
        std::sort(set.begin(), set.end());
        sets.push_back(set);
        double score = 0;
        bool mirror = false, two_folds = false;
        for (int w = 1; w < 3; ++w) {
          const WrongMeasures m =
              measure_wrong(b.analyses[t], b.types[t].colourings[k[0]],
                            b.types[t].colourings[k[w]]);
          EXPECT_GT(m.difference, 0) << solid << " " << level << " " << q;
          score = std::max(score, m.score);
          mirror |= m.mirror;
          two_folds |= m.folds >= 2;
        }
        scores[level].push_back(score);
        if (level == 2) mirrors += mirror, deep += two_folds;
        if (level == 0) continue;
        int dd[3][3], loose[3][3];
        differences_of(b, t, k, dd);
        most += alike_shares(dd, 0).most;
        least += alike_shares(dd, 0).least;
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j)
            loose[i][j] = difference(b.analyses[t], b.types[t].colourings[k[i]],
                                     b.types[t].colourings[k[j]],
                                     b.analyses[t].loose_seen);
        loose_most += alike_shares(loose, 0).most;
        loose_least += alike_shares(loose, 0).least;
      }
    std::sort(sets.begin(), sets.end());
    EXPECT_EQ(std::adjacent_find(sets.begin(), sets.end()), sets.end())
        << solid << ": a set of candidates repeats";
    EXPECT_LE(most / 100, MAX_SHORTCUT_SHARE) << solid;
    EXPECT_LE(least / 100, MAX_SHORTCUT_SHARE) << solid;
    // With a face counted as seen when a few pixels of it show.
    EXPECT_LE(loose_most / 100, MAX_SHORTCUT_SHARE) << solid;
    EXPECT_LE(loose_least / 100, MAX_SHORTCUT_SHARE) << solid;
    pooled_most += most;
    pooled_least += least;
    double medians[LEVEL_COUNT];
    for (int level = 0; level < LEVEL_COUNT; ++level) {
      std::sort(scores[level].begin(), scores[level].end());
      medians[level] = (scores[level][24] + scores[level][25]) / 2;
    }
    EXPECT_LT(medians[0], medians[1]) << solid;
    EXPECT_LT(medians[1], medians[2]) << solid;
    EXPECT_GE(mirrors, MIN_MIRROR_QUESTIONS) << solid;
    EXPECT_GE(deep, MIN_DEEP_FOLD_QUESTIONS) << solid;
  }
  EXPECT_LE(pooled_most / 500, MAX_POOLED_SHORTCUT_SHARE);
  EXPECT_LE(pooled_least / 500, MAX_POOLED_SHORTCUT_SHARE);
}

// Hand-made faults of the test-wise battery, each refused with a failure
// that names it.
TEST(QuestionBank, TestWiseShortcutsAreRefused) {
  struct Case {
    const char* what;
    std::function<void(Bank&)> make;
    const char* named;
  };
  const Case cases[] = {
      {"the odd one out by patch handedness right in every hexahedron "
       "question",
       [](Bank& b) {
         b.favour(1, "odd one out by which hand the patches mostly are", 0, 2);
       },
       "akshapes.dat: hexahedron: the candidate-only pick"},
      {"most faces of colour 0 right in every easy question",
       [](Bank& b) {
         for (int t = 0; t < OBJECT_TYPE_COUNT; ++t)
           b.favour(t, "most faces of colour 0", 0, 0);
       },
       "akshapes.dat: level 0 (easy): the candidate-only pick \"most faces of "
       "colour 0\""},
      {"the most alike under the loose seen rule right in the hexahedron's "
       "medium and difficult questions",
       [](Bank& b) {
         b.favour(1, "most alike the other two (loose seen rule)", 1, 2);
       },
       "of the (loose seen rule) medium and difficult questions"},
      {"the octahedron's medium and difficult levels traded",
       [](Bank& b) {
         std::swap(b.shapes.questions[2][1], b.shapes.questions[2][2]);
       },
       "akshapes.dat: octahedron: level 2 (difficult): the partial solver by "
       "hinged pairs only"},
      {"the icosahedron's difficult level made of its medium questions",
       [](Bank& b) {
         std::copy(&b.shapes.questions[4][1][0][0],
                   &b.shapes.questions[4][1][0][0] + 150,
                   &b.shapes.questions[4][2][0][0]);
       },
       "akshapes.dat: icosahedron: level 2 (difficult): the first frame alone "
       "rules out both wrong candidates"},
  };
  for (const Case& c : cases) {
    Bank b = built_bank();
    b.analyse();
    c.make(b);
    const auto failures = b.failures();
    EXPECT_TRUE(has(failures, c.named)) << c.what << "\n" << joined(failures);
  }
}

// The partial solvers on cases small enough to see: the tetrahedron's four
// faces in four whole colours and their mirror image, which no check of
// single faces or pairs tells apart, and a face turned plain, which the
// look of that face tells.
TEST(QuestionBank, ThePartialSolversSeeWhatTheyCheck) {
  const Bank& b = built_bank();
  const TypeAnalysis& a = b.analyses[0];
  Colouring right(4);
  for (int f = 0; f < 4; ++f) right[f] = Look{f, 0b111};
  const Colouring mirror = mapped_colouring(a.reflections[0], right);
  ASSERT_GT(difference(a, right, mirror), 0);
  const Told told_mirror = solvers_telling(a, right, mirror);
  EXPECT_FALSE(told_mirror[SOLVER_LOOKS]);
  EXPECT_FALSE(told_mirror[SOLVER_HINGES]);
  EXPECT_FALSE(told_mirror[SOLVER_NEIGHBOURS]);
  EXPECT_FALSE(told_mirror[SOLVER_COLOURS]);
  Colouring plain = right;
  plain[2] = Look{};
  const Told told_plain = solvers_telling(a, right, plain);
  EXPECT_TRUE(told_plain[SOLVER_LOOKS]);
  EXPECT_TRUE(told_plain[SOLVER_HINGES]);
  EXPECT_TRUE(told_plain[SOLVER_NEIGHBOURS]);
  EXPECT_TRUE(told_plain[SOLVER_COLOURS]);
  EXPECT_FALSE(solvers_telling(a, right, right)[SOLVER_FIRST_FRAME]);
  EXPECT_DOUBLE_EQ(solver_share(true, false), 0.5);
  EXPECT_DOUBLE_EQ(solver_share(false, false), 1.0 / 3);
}

// The score's parts on cases small enough to see: a wrong candidate that
// is the right one's mirror image, and one that shows a look the right one
// does not have (no folding needed: F = 0).
TEST(QuestionBank, TheScoreAddsItsParts) {
  const Bank& b = built_bank();
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t)
    for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
      const uint8_t* k = b.shapes.questions[t][2][q];
      for (int w = 1; w < 3; ++w) {
        const TypeAnalysis& a = b.analyses[t];
        const WrongMeasures m = measure_wrong(a, b.types[t].colourings[k[0]],
                                              b.types[t].colourings[k[w]]);
        const double expected =
            std::log2((a.seen_count + 1.0) / (m.difference + 1)) +
            2 * m.mirror + std::max(m.folds, 0) + m.open_first_frame;
        EXPECT_DOUBLE_EQ(m.score, expected);
        EXPECT_GE(m.folds, 0);
        EXPECT_LT(m.folds, a.seen_count);
      }
    }
}

// The smallest piece of a net is found over its subtrees only: on the path
// 0-1-2-3 with 4 hung on 1, faces 0 and 3 come together only with 1 and 2.
TEST(QuestionBank, PiecesOfTheNetAreItsSubtrees) {
  const auto hinged = net_tree_neighbours({-1, 0, 1, 2, 1});
  auto holding = [](uint32_t faces) {
    return [faces](uint32_t piece) { return (piece & faces) == faces; };
  };
  EXPECT_EQ(smallest_piece(hinged, holding(1u << 0 | 1u << 3), 5), 4);
  EXPECT_EQ(smallest_piece(hinged, holding(1u << 4 | 1u << 2), 5), 3);
  EXPECT_EQ(smallest_piece(hinged, holding(1u << 3), 5), 1);
  EXPECT_EQ(smallest_piece(hinged, holding(1u << 0 | 1u << 3), 3), 0);
  EXPECT_EQ(smallest_piece(hinged, holding(1u << 5), 5), 0);
}

TEST(QuestionBank, ARepeatedSetIsRefused) {
  Bank b = built_bank();
  b.analyse();
  uint8_t* q7 = b.shapes.questions[1][1][7];
  const uint8_t* q5 = b.shapes.questions[1][1][5];
  q7[0] = q5[1], q7[1] = q5[2], q7[2] = q5[0];  // the same three, reordered
  EXPECT_TRUE(has(b.failures(),
                  "akshapes.dat: hexahedron: level 1 question 7: its three "
                  "candidates are those of level 1 question 5"))
      << joined(b.failures());
}

// Every medium and difficult octahedron question made to have the candidate
// most alike the other two as its right answer.
TEST(QuestionBank, AShortcutHeavyBankIsRefused) {
  Bank b = built_bank();
  b.analyse();
  for (int level = 1; level < LEVEL_COUNT; ++level)
    for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
      int dd[3][3];
      differences_of(b, 2, b.shapes.questions[2][level][q], dd);
      for (int k = 0; k < 3; ++k)
        if (alike_shares(dd, k).most > 0) {
          b.make_right(2, level, q, k);
          break;
        }
    }
  const auto failures = b.failures();
  EXPECT_TRUE(has(failures, "akshapes.dat: octahedron: level 1 question"))
      << joined(failures);
  EXPECT_TRUE(has(failures,
                  "the candidate most alike the other two has been right in "
                  "more than 36.0% of the medium and difficult questions"))
      << joined(failures);
  EXPECT_TRUE(has(failures, "of the bank's medium and difficult questions"))
      << joined(failures);
}

TEST(QuestionBank, FallingMediansAreRefused) {
  Bank b = built_bank();
  b.analyse();
  std::swap(b.shapes.questions[3][0], b.shapes.questions[3][2]);
  EXPECT_TRUE(has(b.failures(),
                  "akshapes.dat: dodecahedron: level 1 (medium): median score"))
      << joined(b.failures());
}

// Each difficult tetrahedron question given the right answer whose wrong
// candidates are no mirror images of it.
TEST(QuestionBank, AMissingMirrorIsRefused) {
  Bank b = built_bank();
  b.analyse();
  const TypeAnalysis& a = b.analyses[0];
  for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q)
    for (int k = 0; k < 3; ++k) {
      const uint8_t* c = b.shapes.questions[0][2][q];
      const Colouring& right = b.types[0].colourings[c[k]];
      if (!is_mirror_image(a, right, b.types[0].colourings[c[(k + 1) % 3]]) &&
          !is_mirror_image(a, right, b.types[0].colourings[c[(k + 2) % 3]])) {
        b.make_right(0, 2, q, k);
        break;
      }
    }
  EXPECT_TRUE(
      has(b.failures(), "akshapes.dat: tetrahedron: level 2 (difficult): "))
      << joined(b.failures());
  EXPECT_TRUE(has(b.failures(), "with a mirror-image distractor, fewer than"))
      << joined(b.failures());
}

// Foreign files of the right sizes: the checker says what is wrong and in
// which file, and does not crash.
TEST(QuestionBank, ForeignFilesAreReportedNotCrashedOn) {
  const std::string dir = ::testing::TempDir() + "/datagen_foreign";
  ASSERT_EQ(system(("mkdir -p " + dir).c_str()), 0);
  std::string error;
  const Bank& b = built_bank();
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t)
    ASSERT_TRUE(write_file(dir + "/" + object_types[t].file_name,
                           object_file_bytes(b.objects[t]), &error));
  RandomSource random(21);
  const std::vector<uint8_t> good = shapes_file_bytes(b.shapes);
  const size_t codes_at = good.size() - 22250, questions_at = codes_at + 20000;
  struct Case {
    const char* what;
    size_t from;        // chance bytes from here to the end of the file
    const char* file;   // replaced
    const char* named;  // in some failure
  };
  const Case cases[] = {
      {"face codes and questions", codes_at, "akshapes.dat",
       "akshapes.dat: tetrahedron: colouring "},
      {"questions", questions_at, "akshapes.dat",
       "akshapes.dat: icosahedron: level "},
      {"an object file", 0, "akobj20.dat", "akobj20.dat: icosahedron: "},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = std::string(c.file) == "akshapes.dat"
                                     ? good
                                     : object_file_bytes(b.objects[4]);
    for (size_t i = c.from; i < bytes.size(); ++i)
      bytes[i] = static_cast<uint8_t>(random.below(256));
    ASSERT_TRUE(write_file(dir + "/" + c.file, bytes, &error));
    const CheckReport r = check_data_files(dir);
    EXPECT_TRUE(has(r.failures, c.named)) << c.what << "\n"
                                          << joined(r.failures);
    // Put back for the next case.
    ASSERT_TRUE(write_file(dir + "/akshapes.dat", good, &error));
    ASSERT_TRUE(write_file(dir + "/akobj20.dat",
                           object_file_bytes(b.objects[4]), &error));
  }
}

}  // namespace
}  // namespace arkenta::datagen
