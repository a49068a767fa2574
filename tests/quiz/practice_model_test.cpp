// The skill model and the suited questions, proved on simulated players
// whose skill and questions' difficulty are known.
#include <gtest/gtest.h>

#include <cstdio>

#include "quiz/practice_simulation.h"
#include "quiz/skill_ratings.h"
#include "quiz/suited_questions.h"

namespace arkenta {
namespace {

constexpr uint64_t SEED = 20270103;

TEST(PracticeModel, SimulatedClassIsRecovered) {
  const SimulationFigures f =
      simulate_practice(SEED, 50, 200, SUITED_TARGETS[SUITED_AS_NOW], 50);
  std::printf(
      "skill rank r %.3f, difficulty rank r %.3f (start %.3f), share right "
      "%.3f, players near it %.2f, log loss %.4f (constant %.4f)\n",
      f.skill_rank_correlation, f.difficulty_rank_correlation,
      f.starting_difficulty_rank_correlation, f.share_right_after_settling,
      f.players_near_target, f.model_log_loss, f.constant_log_loss);
  EXPECT_GE(f.skill_rank_correlation, 0.9);
  EXPECT_GE(f.difficulty_rank_correlation, 0.8);
  // The answers taught the model more than the bank's score told it.
  EXPECT_GT(f.difficulty_rank_correlation,
            f.starting_difficulty_rank_correlation);
  EXPECT_GE(f.share_right_after_settling, 0.70);
  EXPECT_LE(f.share_right_after_settling, 0.80);
  // Only the weakest few, whom even the easiest questions do not yet suit,
  // fall short.
  EXPECT_GE(f.players_near_target, 0.85);
  EXPECT_LT(f.model_log_loss, f.constant_log_loss);
}

TEST(PracticeModel, EasierAndHarderMoveTheShareRight) {
  double share[SUITED_CHOICE_COUNT];
  for (int c = 0; c < SUITED_CHOICE_COUNT; ++c) {
    share[c] = simulate_practice(SEED, 50, 200, SUITED_TARGETS[c], 50)
                   .share_right_after_settling;
    std::printf("target %.2f: share right %.3f\n", SUITED_TARGETS[c], share[c]);
    EXPECT_NEAR(share[c], SUITED_TARGETS[c], 0.06) << "choice " << c;
  }
  EXPECT_GT(share[SUITED_EASIER], share[SUITED_AS_NOW]);
  EXPECT_GT(share[SUITED_AS_NOW], share[SUITED_HARDER]);
}

TEST(PracticeModel, AnswersMoveRatingsByShrinkingSteps) {
  SkillModel model;
  start_skill_model(&model);
  // A new player meets the bank's levels in their order.
  EXPECT_GT(expected_right(model, 0, 1, 0, 0),
            expected_right(model, 0, 1, 1, 0));
  EXPECT_GT(expected_right(model, 0, 1, 1, 0),
            expected_right(model, 0, 1, 2, 0));
  double before = expected_right(model, 0, 1, 1, 0), step = 1;
  for (int i = 0; i < 30; ++i) {
    rate_answer(&model, {0, 1, 1, 0, true});
    const double now = expected_right(model, 0, 1, 1, 0);
    EXPECT_GT(now, before);
    EXPECT_LT(now - before, step) << "answer " << i;
    step = now - before;
    before = now;
  }
  // The shared part carries over to another solid, the own part does not.
  EXPECT_GT(solid_skill(model, 0, 3), 0);
  EXPECT_LT(solid_skill(model, 0, 3), solid_skill(model, 0, 1));
  // The question answered right became easier; the others kept their start.
  EXPECT_LT(model.questions[1][1][0].difficulty, starting_difficulty(1, 1, 0));
  EXPECT_EQ(model.questions[1][1][1].difficulty, starting_difficulty(1, 1, 1));
}

TEST(PracticeModel, DueMissComesBackAndNothingTwiceInARow) {
  SkillModel model;
  start_skill_model(&model);
  PracticeBoxes boxes[LEVEL_COUNT] = {};
  SuitedSession session;
  AskedQuestion missed;
  for (int i = 0; i < 40; ++i) {
    const AskedQuestion a =
        pick_suited_question(model, 0, boxes, 2, 0.75, session);
    ASSERT_EQ(a.type, 2);
    EXPECT_FALSE(i > 0 && a.level == session.recent[0].level &&
                 a.question == session.recent[0].question);
    // The first question is missed, the rest right: the miss is due after
    // BOX_INTERVALS[1] answers of its level, and comes back then.
    const bool right = i != 0;
    if (i == 0) missed = a;
    note_suited_answer(&session, a, right);
    rate_answer(&model, {0, a.type, a.level, a.question, right});
    note_answer_in_boxes(&boxes[a.level], a.question, right);
    if (boxes[missed.level].box[missed.question] == 1 &&
        practice_overdue(boxes[missed.level], missed.question) >= 1) {
      const AskedQuestion back =
          pick_suited_question(model, 0, boxes, 2, 0.75, session);
      EXPECT_EQ(back.level, missed.level);
      EXPECT_EQ(back.question, missed.question);
      return;
    }
  }
  ADD_FAILURE() << "the missed question never came due";
}

}  // namespace
}  // namespace arkenta
