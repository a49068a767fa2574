#include "printed_views.h"

#include <gtest/gtest.h>

#include "shapes/object_types.h"
#include "sheets_fixture.h"

namespace arkenta::sheets {
namespace {

// Every question of the bank can be answered from its two printed views.
TEST(PrintedViews, EveryQuestionOfTheBankCanBeAnsweredFromPaper) {
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    const SolidData& solid = generated_solid(type);
    const PrintedViews views = choose_printed_views(solid);
    const std::vector<bool> visible = visible_in_either(views);
    for (int level = 0; level < LEVEL_COUNT; ++level)
      for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
        EXPECT_EQ(
            unanswerable_reason(solid, visible, questions[type][level][q]), "")
            << "type " << type << " level " << level << " question " << q;
      }
  }
}

// The back view is the front one seen from behind: no face can look at the
// viewer in both, and a face drawn in one is hidden in the other.
TEST(PrintedViews, FrontAndBackShowOppositeSides) {
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    const SolidData& solid = generated_solid(type);
    const PrintedViews views = choose_printed_views(solid);
    for (int f = 0; f < solid.faces; ++f) {
      EXPECT_FALSE(views.front.visible[f] && views.back.visible[f])
          << "type " << type << " face " << f;
      EXPECT_TRUE(views.front.visible[f] <= views.front.drawn[f]);
      // A face seen clearly from the front is not drawn from behind.
      if (views.front.visible[f]) {
        EXPECT_FALSE(views.back.drawn[f]);
      }
    }
  }
}

// The proof counts only the faces the paper shows, and refuses candidates
// that cannot be told apart.
TEST(PrintedViews, RefusesWhatPaperCannotShow) {
  const SolidData& solid = generated_solid(1);
  const uint8_t* q = questions[1][0][0];
  const std::vector<bool> all(solid.faces, true), none(solid.faces, false);
  struct Case {
    const char* what;
    std::vector<uint8_t> question;
    const std::vector<bool>* visible;
    bool answerable;
  };
  const Case cases[] = {
      {"a bank question, every face shown", {q[0], q[1], q[2]}, &all, true},
      {"a bank question, no face shown", {q[0], q[1], q[2]}, &none, false},
      {"a wrong candidate that is the right one",
       {q[0], q[0], q[2]},
       &all,
       false},
      {"a colouring beyond the table", {q[0], 200, q[2]}, &all, false},
  };
  for (const Case& c : cases) {
    const std::string why =
        unanswerable_reason(solid, *c.visible, c.question.data());
    EXPECT_EQ(why.empty(), c.answerable) << c.what << ": " << why;
  }
  // Made unanswerable only by the faces shown: hide every face on which the
  // wrong candidate differs from the right one as they stand.
  std::vector<bool> some = all;
  datagen::Colouring right, wrong;
  std::string ignored;
  ASSERT_TRUE(colouring_looks(solid, q[0], &right, &ignored));
  ASSERT_TRUE(colouring_looks(solid, q[1], &wrong, &ignored));
  for (int f = 0; f < solid.faces; ++f) some[f] = right[f] == wrong[f];
  const uint8_t only_first[3] = {q[0], q[1], q[1]};
  EXPECT_NE(unanswerable_reason(solid, some, only_first), "");
}

}  // namespace
}  // namespace arkenta::sheets
