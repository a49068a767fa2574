// The reasons practice gives for a wrong answer, held to the generator's own
// rule of which faces are seen: over the whole bank, every reason speaks of
// a face that shows clearly while the solids turn (every question is fair,
// so such a face always differs).
#include <gtest/gtest.h>

#include <string>

#include "built_files.h"
#include "quiz/wrong_answer.h"
#include "rendered_check.h"
#include "solids/solid_names.h"
#include "type_analysis.h"

namespace arkenta::datagen {
namespace {

TEST(ReasonFaces, EveryReasonOfTheBankSpeaksOfASeenFace) {
  const Files& files = built_files();
  int explained = 0, unseen = 0;
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    const TypeAnalysis a = analyse_type(files.objects[type]);
    // The type's stages and the bank's face codes in the program's tables,
    // as practice has them.
    RenderedLooks tables(files.objects[type], files.shapes);
    bool quiz_seen[20];
    faces_seen_while_turning(static_cast<int16_t>(type), quiz_seen);
    for (int f = 0; f < files.objects[type].faces; ++f)
      EXPECT_EQ(quiz_seen[f], a.seen[f]) << SOLIDS[type].name << " face " << f;
    for (int level = 0; level < LEVEL_COUNT; ++level)
      for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q)
        for (int w = 1; w < 3; ++w) {
          const uint8_t* k = files.shapes.questions[type][level][q];
          WrongAnswerReason reason;
          ASSERT_TRUE(explain_wrong_answer(static_cast<int16_t>(type), k[0],
                                           k[w], &reason));
          ++explained;
          if (!a.seen[reason.candidate_face]) {
            ++unseen;
            ADD_FAILURE() << SOLIDS[type].name << " level " << level
                          << " question " << q << " candidate " << w
                          << ": the reason's face " << reason.candidate_face
                          << " is not seen while the solids turn";
          }
        }
  }
  EXPECT_EQ(explained,
            2 * OBJECT_TYPE_COUNT * LEVEL_COUNT * QUESTIONS_PER_LEVEL);
  EXPECT_EQ(unseen, 0);
}

}  // namespace
}  // namespace arkenta::datagen
