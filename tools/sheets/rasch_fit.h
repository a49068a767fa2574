// The class's answers fitted at once to the Rasch model: one skill per
// player and one difficulty per question answered, the chance of a right
// first answer 1 / (1 + exp(difficulty - skill)). A joint maximum-likelihood
// fit by Newton steps, each rating's likelihood with a weak normal prior: a
// question's around its starting difficulty (the bank's score, sd
// QUESTION_PRIOR_SD), a player's around 0 (sd PLAYER_PRIOR_SD). The prior
// gives a question everyone answered right (or wrong) a finite difficulty,
// and holds one of few answers near the bank's. Each round moves every
// player by the step its own first and second derivatives give, then every
// question, each step at most one logit.
#pragma once

#include <vector>

#include "class_records.h"
#include "shapes/object_types.h"

namespace arkenta::sheets {

constexpr int FIT_ROUNDS = 50;
constexpr double QUESTION_PRIOR_SD = 1;
constexpr double PLAYER_PRIOR_SD = 2;

struct RaschFit {
  std::vector<double> skill;  // by player, as given
  double difficulty[OBJECT_TYPE_COUNT][LEVEL_COUNT][QUESTIONS_PER_LEVEL];
  int answers[OBJECT_TYPE_COUNT][LEVEL_COUNT][QUESTIONS_PER_LEVEL];
  int right[OBJECT_TYPE_COUNT][LEVEL_COUNT][QUESTIONS_PER_LEVEL];
};
// Each asking's first answer counts once.
RaschFit fit_rasch(const std::vector<PlayerRecord>& players);

// A question whose fitted difficulty lies far from where the bank's score
// starts it.
struct DisputedQuestion {
  int type = 0, level = 0, question = 0;
  double start = 0, fitted = 0;
  int answers = 0, right = 0;
};
// The questions of at least `fewest_answers` answers, the fitted difficulty
// farthest from the start first, at most `most`.
std::vector<DisputedQuestion> disputed_questions(const RaschFit& fit,
                                                 int fewest_answers,
                                                 size_t most);

}  // namespace arkenta::sheets
