// The quiz's table of the bank's difficulty scores against the scores the
// generator's measures give the built bank.
#include "quiz/question_scores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "built_files.h"
#include "files/file_writer.h"
#include "question_measures.h"
#include "type_analysis.h"

namespace arkenta::datagen {
namespace {

// Measures each question of the built bank afresh and compares the result with QUESTION_SCORES.
// Both sides are whole units, so they must match exactly; on a mismatch the test fails with the
// measured numbers laid out as the table's rows.
TEST(QuestionScores, TableIsTheBuiltBanksScores) {
  const Files& files = built_files();
  long measured[OBJECT_TYPE_COUNT][LEVEL_COUNT][QUESTIONS_PER_LEVEL] = {};
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t) {
    const TypeAnalysis a = analyse_type(files.objects[t]);
    std::vector<Colouring> looks(COLOURINGS_PER_TYPE);
    for (int c = 0; c < COLOURINGS_PER_TYPE; ++c) {
      // The bank lists codes by logical face, but the colouring is built from codes by stored
      // face, so FACE_MAP gives each code its place; copied straight across, colours could land on
      // the wrong faces.
      std::vector<uint8_t> codes(files.objects[t].faces);
      for (int n = 0; n < files.objects[t].faces; ++n)
        codes[FACE_MAP[t][n]] = files.shapes.face_codes[t][c][n];
      std::string why;
      // ASSERT leaves the test at once, so no score is measured from a colouring that could not be
      // made.
      ASSERT_TRUE(
          colouring_of_codes(a, codes, files.shapes.sets, &looks[c], &why))
          << why;
    }
    for (int l = 0; l < LEVEL_COUNT; ++l)
      for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
        const uint8_t* k = files.shapes.questions[t][l][q];
        // k[0] is the right solid's colouring, k[1] and k[2] the wrong ones. The higher score of
        // the two counts: 3.0 and 5.0 give 5.0.
        double score = 0;
        for (int w = 1; w <= 2; ++w)
          score =
              std::max(score, measure_wrong(a, looks[k[0]], looks[k[w]]).score);
        // Rounds to the nearest whole unit: 2.6 units become 3.
        measured[t][l][q] = std::lround(score / QUESTION_SCORE_UNIT);
      }
  }
  int differing = 0;
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t)
    for (int l = 0; l < LEVEL_COUNT; ++l)
      for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q)
        differing += measured[t][l][q] != QUESTION_SCORES[t][l][q];
  if (differing == 0) return;
  // The table as it should be, for src/quiz/question_scores.cpp.
  std::string table;
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t) {
    table += "    {\n";
    for (int l = 0; l < LEVEL_COUNT; ++l) {
      table += "        {";
      for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q)
        table += (q ? ", " : "") + std::to_string(measured[t][l][q]);
      table += "},\n";
    }
    table += "    },\n";
  }
  SaveFailure failure;
  save_file("question_scores_table.txt", table, &failure);
  ADD_FAILURE() << differing
                << " scores differ from the bank's; the table as measured is "
                   "in question_scores_table.txt of the test's folder";
}

}  // namespace
}  // namespace arkenta::datagen
