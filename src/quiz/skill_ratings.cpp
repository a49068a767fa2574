/*
 * Keeps running estimates of player skill and question difficulty. start_skill_model fills the
 * question table from the bank's scores; rate_answer then predicts each answer through
 * expected_right and shifts three ratings by how far the prediction missed. Answers must be fed in
 * the order given, because each step uses the ratings and counts left by earlier ones.
 */
#include "quiz/skill_ratings.h"

#include <algorithm>

#include "quiz/question_scores.h"

namespace arkenta {

namespace {

// e^x as (1 + x / 2^20)^(2^20), twenty squarings: within 0.05 % over the
// clamped range, more than the chances need, and it keeps the C library's
// exp and its error handling out of the Windows edition, whose size is
// bounded.
double exp_of(double x) {
  // Without the clamp, an x below -2^21 would make the base less than -1, and squaring would make
  // it grow instead of vanish.
  double e = 1 + std::clamp(x, -30.0, 30.0) / 1048576.0;
  for (int i = 0; i < 20; ++i) e *= e;
  return e;
}

double logistic(double x) { return 1 / (1 + exp_of(-x)); }

}  // namespace

double rating_step(const RatingStep& step, int32_t answers) {
  // With SHARED_STEP this gives 0.5 at no answers, 0.25 at 20, and stays at 0.04 from 230 on.
  return std::max(step.least, step.first / (1 + answers / step.halving));
}

double starting_difficulty(int16_t type, int16_t level, int16_t question) {
  return (QUESTION_SCORES[type][level][question] * QUESTION_SCORE_UNIT -
          SCORE_CENTRE) *
         DIFFICULTY_PER_SCORE;
}

void start_skill_model(SkillModel* model) {
  model->players.clear();
  for (int16_t t = 0; t < OBJECT_TYPE_COUNT; ++t)
    for (int16_t l = 0; l < LEVEL_COUNT; ++l)
      for (int16_t q = 0; q < QUESTIONS_PER_LEVEL; ++q)
        model->questions[t][l][q] = {starting_difficulty(t, l, q), 0};
}

double solid_skill(const SkillModel& model, int32_t player, int16_t type) {
  if (player < 0 || player >= static_cast<int32_t>(model.players.size()))
    return 0;
  const PlayerRating& p = model.players[player];
  return p.shared + p.solid[type];
}

double expected_right(const SkillModel& model, int32_t player, int16_t type,
                      int16_t level, int16_t question) {
  return logistic(solid_skill(model, player, type) -
                  model.questions[type][level][question].difficulty);
}

void rate_answer(SkillModel* model, const RatedAnswer& a) {
  if (a.player < 0 || a.type < 0 || a.type >= OBJECT_TYPE_COUNT ||
      a.level < 0 || a.level >= LEVEL_COUNT || a.question < 0 ||
      a.question >= QUESTIONS_PER_LEVEL)
    return;
  // Growing may move the players, so it comes before the reference below is taken.
  if (a.player >= static_cast<int32_t>(model->players.size()))
    model->players.resize(a.player + 1);
  // Taken once, before any rating moves, so all three use the same prediction.
  const double surprise =
      (a.right ? 1.0 : 0.0) -
      expected_right(*model, a.player, a.type, a.level, a.question);
  PlayerRating& p = model->players[a.player];
  QuestionRating& q = model->questions[a.type][a.level][a.question];
  p.shared += rating_step(SHARED_STEP, p.answers) * surprise;
  p.solid[a.type] +=
      rating_step(SOLID_STEP, p.solid_answers[a.type]) * surprise;
  q.difficulty -= rating_step(QUESTION_STEP, q.answers) * surprise;
  ++p.answers;
  ++p.solid_answers[a.type];
  ++q.answers;
}

}  // namespace arkenta
