/*
 * Estimates skills and difficulties on one logit scale from the first answers, then ranks the
 * questions by how far they moved. fit_rasch flattens the records into one list, starts each
 * difficulty at the bank's value and then alternates, for a fixed number of rounds, between moving
 * the players and moving the questions. disputed_questions works on the finished fit and computes
 * the same starting difficulty again, so both must go on using starting_difficulty with the same
 * arguments.
 */
#include "rasch_fit.h"

#include <algorithm>
#include <cmath>

#include "quiz/skill_ratings.h"

namespace arkenta::sheets {

namespace {

double logistic(double x) { return 1 / (1 + std::exp(-x)); }

struct FitAnswer {
  size_t player;
  int type, level, question;
  bool right;
};

// A Newton step for a log-likelihood of first derivative `slope` and
// second derivative -`curve`, at most one logit.
double newton_step(double slope, double curve) {
  // Both calls below add a positive prior to the curve, so this guards a call without one. A slope
  // of 3 over a curve of 0.5 asks for a step of 6 and gets 1.
  if (curve <= 0) return 0;
  return std::clamp(slope / curve, -1.0, 1.0);
}

}  // namespace

RaschFit fit_rasch(const std::vector<PlayerRecord>& players) {
  RaschFit fit = {};
  // Skills keep the index of `players`; a player without a usable answer stays at 0.
  fit.skill.assign(players.size(), 0);
  std::vector<FitAnswer> answers;
  for (size_t p = 0; p < players.size(); ++p)
    for (const QuestionAsking& a : players[p].askings) {
      // These fields index fixed-size arrays, so an asking out of range is dropped before it is
      // counted or fitted.
      if (a.type < 0 || a.type >= OBJECT_TYPE_COUNT || a.level < 0 ||
          a.level >= LEVEL_COUNT || a.question < 0 ||
          a.question >= QUESTIONS_PER_LEVEL)
        continue;
      answers.push_back({p, a.type, a.level, a.question, a.right_first});
      ++fit.answers[a.type][a.level][a.question];
      fit.right[a.type][a.level][a.question] += a.right_first;
    }
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t)
    for (int l = 0; l < LEVEL_COUNT; ++l)
      for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q)
        fit.difficulty[t][l][q] = starting_difficulty(static_cast<int16_t>(t),
                                                      static_cast<int16_t>(l),
                                                      static_cast<int16_t>(q));

  std::vector<double> slope(players.size()), curve(players.size());
  double item_slope[OBJECT_TYPE_COUNT][LEVEL_COUNT][QUESTIONS_PER_LEVEL];
  double item_curve[OBJECT_TYPE_COUNT][LEVEL_COUNT][QUESTIONS_PER_LEVEL];
  for (int round = 0; round < FIT_ROUNDS; ++round) {
    std::fill(slope.begin(), slope.end(), 0);
    std::fill(curve.begin(), curve.end(), 0);
    for (const FitAnswer& a : answers) {
      const double p = logistic(fit.skill[a.player] -
                                fit.difficulty[a.type][a.level][a.question]);
      // At an even chance (p = 0.5) a right answer adds 0.5 to the slope, a wrong one takes 0.5
      // away, and either adds 0.25 to the curve.
      slope[a.player] += (a.right ? 1 : 0) - p;
      curve[a.player] += p * (1 - p);
    }
    constexpr double PLAYER_PRIOR = 1 / (PLAYER_PRIOR_SD * PLAYER_PRIOR_SD);
    // The prior pulls each skill back towards 0 and keeps the curve above zero. From skill 0, one
    // right answer at p = 0.5 gives 0.5 / (0.25 + 0.25), a step of 1.
    for (size_t i = 0; i < players.size(); ++i)
      fit.skill[i] += newton_step(slope[i] - fit.skill[i] * PLAYER_PRIOR,
                                  curve[i] + PLAYER_PRIOR);
    for (auto& of_type : item_slope)
      for (auto& of_level : of_type)
        std::fill(of_level, of_level + QUESTIONS_PER_LEVEL, 0.0);
    for (auto& of_type : item_curve)
      for (auto& of_level : of_type)
        std::fill(of_level, of_level + QUESTIONS_PER_LEVEL, 0.0);
    // The chances are computed again because the skills have just moved.
    for (const FitAnswer& a : answers) {
      const double p = logistic(fit.skill[a.player] -
                                fit.difficulty[a.type][a.level][a.question]);
      // The sign is opposite to the players' sum: a right answer lowers the difficulty.
      item_slope[a.type][a.level][a.question] += p - (a.right ? 1 : 0);
      item_curve[a.type][a.level][a.question] += p * (1 - p);
    }
    constexpr double QUESTION_PRIOR =
        1 / (QUESTION_PRIOR_SD * QUESTION_PRIOR_SD);
    for (int t = 0; t < OBJECT_TYPE_COUNT; ++t)
      for (int l = 0; l < LEVEL_COUNT; ++l)
        for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
          if (fit.answers[t][l][q] == 0) continue;
          double& b = fit.difficulty[t][l][q];
          const double start = starting_difficulty(static_cast<int16_t>(t),
                                                   static_cast<int16_t>(l),
                                                   static_cast<int16_t>(q));
          // One right answer at p = 0.5, with b still at its start, gives -0.5 / (0.25 + 1), a
          // step of -0.4.
          b += newton_step(item_slope[t][l][q] + (start - b) * QUESTION_PRIOR,
                           item_curve[t][l][q] + QUESTION_PRIOR);
        }
  }
  return fit;
}

std::vector<DisputedQuestion> disputed_questions(const RaschFit& fit,
                                                 int fewest_answers,
                                                 size_t most) {
  std::vector<DisputedQuestion> list;
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t)
    for (int l = 0; l < LEVEL_COUNT; ++l)
      for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
        const int n = fit.answers[t][l][q];
        // A question without answers stays out even when fewest_answers is 0.
        if (n == 0 || n < fewest_answers) continue;
        DisputedQuestion d;
        d.type = t, d.level = l, d.question = q;
        d.start = starting_difficulty(static_cast<int16_t>(t),
                                      static_cast<int16_t>(l),
                                      static_cast<int16_t>(q));
        d.fitted = fit.difficulty[t][l][q];
        d.answers = n;
        d.right = fit.right[t][l][q];
        list.push_back(d);
      }
  // Easier and harder than expected count alike; ties keep the order of type, level and question.
  std::stable_sort(list.begin(), list.end(),
                   [](const DisputedQuestion& a, const DisputedQuestion& b) {
                     return std::fabs(a.fitted - a.start) >
                            std::fabs(b.fitted - b.start);
                   });
  if (list.size() > most) list.resize(most);
  return list;
}

}  // namespace arkenta::sheets
