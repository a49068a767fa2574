/*
 * Plays out whole practice careers on invented players and measures how well the skill model
 * recovers what was invented. One Draws source first fixes the true difficulties, skills and
 * bents; then each turn picks a question, rolls the answer from the truth, and feeds it back to
 * session, model and boxes, so later picks depend on earlier answers. The model is given only the
 * answers, and the truth comes back in at the end for rank correlations and log losses. As all
 * randomness comes from one sequence, adding or moving a draw changes every figure after it.
 */
#include "quiz/practice_simulation.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "quiz/suited_questions.h"

namespace arkenta {

namespace {

// splitmix64: small, fast and the same everywhere.
struct Draws {
  uint64_t state;
  uint64_t next() {
    // Unsigned overflow wraps by definition, and an odd step visits all 2^64 states before
    // repeating.
    uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // In [0, 1), 53 bits.
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  // Box-Muller; one draw per statement, so the order is fixed.
  double normal() {
    // uniform() can return 0 but not 1, so u lies in (0, 1] and the logarithm stays finite.
    const double u = 1 - uniform();
    const double v = uniform();
    return std::sqrt(-2 * std::log(u)) * std::cos(6.283185307179586 * v);
  }
};

double logistic(double x) { return 1 / (1 + std::exp(-x)); }

// Ranks from 1, ties sharing their mean rank.
std::vector<double> ranks(const std::vector<double>& x) {
  std::vector<size_t> order(x.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return x[a] < x[b]; });
  std::vector<double> r(x.size());
  for (size_t i = 0; i < order.size();) {
    size_t j = i;
    while (j + 1 < order.size() && x[order[j + 1]] == x[order[i]]) ++j;
    // Positions i to j hold equal values and share their mean rank: {5, 7, 7, 9} gets 1, 2.5, 2.5,
    // 4. Dividing by 2.0 rather than 2 keeps the half.
    for (size_t k = i; k <= j; ++k) r[order[k]] = (i + j) / 2.0 + 1;
    i = j + 1;
  }
  return r;
}

// Both lists must be equally long and each must vary, or the divisor is zero.
double pearson(const std::vector<double>& a, const std::vector<double>& b) {
  const double n = static_cast<double>(a.size());
  const double ma = std::accumulate(a.begin(), a.end(), 0.0) / n;
  const double mb = std::accumulate(b.begin(), b.end(), 0.0) / n;
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return ab / std::sqrt(aa * bb);
}

double spearman(const std::vector<double>& a, const std::vector<double>& b) {
  return pearson(ranks(a), ranks(b));
}

// The penalty grows with misplaced confidence: at p = 0.8 a right answer costs about 0.22, a wrong
// one about 1.61. A p of exactly 0 or 1 can cost infinity.
double log_loss(double p, bool right) { return -std::log(right ? p : 1 - p); }

struct SimulatedPlayer {
  double skill;
  double bent[OBJECT_TYPE_COUNT];
  PracticeBoxes boxes[OBJECT_TYPE_COUNT][LEVEL_COUNT];
  SuitedSession session;
  int32_t settled = 0, settled_right = 0;
};

}  // namespace

// Both players and answers_each must be above zero, as they end up in divisors.
SimulationFigures simulate_practice(uint64_t seed, int players,
                                    int answers_each, double target,
                                    int settle_answers) {
  Draws draws{seed};
  double truth[OBJECT_TYPE_COUNT][LEVEL_COUNT][QUESTIONS_PER_LEVEL];
  for (int16_t t = 0; t < OBJECT_TYPE_COUNT; ++t)
    for (int16_t l = 0; l < LEVEL_COUNT; ++l)
      for (int16_t q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
        const double noise = draws.normal() * DIFFICULTY_NOISE_SD;
        truth[t][l][q] = starting_difficulty(t, l, q) + noise;
      }
  std::vector<SimulatedPlayer> people(players);
  for (SimulatedPlayer& p : people) {
    p = {};
    p.skill = draws.normal();
    for (double& b : p.bent) b = draws.normal() * SOLID_BENT_SD;
  }
  SkillModel model;
  start_skill_model(&model);
  std::vector<double> start_estimate, truth_list;
  for (int16_t t = 0; t < OBJECT_TYPE_COUNT; ++t)
    for (int16_t l = 0; l < LEVEL_COUNT; ++l)
      for (int16_t q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
        // Copied before any answer is rated, because rate_answer changes the model. The type,
        // level, question order must match the later loop that fills estimate, since the
        // correlations pair entries by position.
        start_estimate.push_back(model.questions[t][l][q].difficulty);
        truth_list.push_back(truth[t][l][q]);
      }

  int64_t settled = 0, settled_right = 0, all = 0, all_right = 0;
  for (int turn = 0; turn < answers_each; ++turn) {
    const int16_t type = static_cast<int16_t>(turn % OBJECT_TYPE_COUNT);
    for (int32_t i = 0; i < players; ++i) {
      SimulatedPlayer& p = people[i];
      const AskedQuestion a = pick_suited_question(model, i, p.boxes[type],
                                                   type, target, p.session);
      // The chance uses the truth, not the model's estimate: skill 0.5, bent 0.2 and difficulty
      // 0.7 cancel to 0, giving 0.5.
      const double chance =
          logistic(p.skill + p.bent[type] - truth[a.type][a.level][a.question]);
      const bool right = draws.uniform() < chance;
      note_suited_answer(&p.session, a, right);
      // The model is shared, so the next player's pick in this same turn already sees this answer.
      rate_answer(&model, {i, a.type, a.level, a.question, right});
      note_answer_in_boxes(&p.boxes[a.type][a.level], a.question, right);
      ++all;
      all_right += right;
      // Turns count from 0: with settle_answers 200 and answers_each 300, turns 200 to 299 count,
      // 100 per player.
      if (turn >= settle_answers) {
        ++settled;
        settled_right += right;
        ++p.settled;
        p.settled_right += right;
      }
    }
  }

  SimulationFigures f = {};
  std::vector<double> true_skill, estimated_skill;
  for (int32_t i = 0; i < players; ++i) {
    double bents = 0, solids = 0;
    for (int16_t t = 0; t < OBJECT_TYPE_COUNT; ++t) {
      bents += people[i].bent[t];
      solids += solid_skill(model, i, t);
    }
    // The mean bent is added because the estimate beside it is averaged over the solids too.
    true_skill.push_back(people[i].skill + bents / OBJECT_TYPE_COUNT);
    estimated_skill.push_back(solids / OBJECT_TYPE_COUNT);
  }
  f.skill_rank_correlation = spearman(true_skill, estimated_skill);
  std::vector<double> estimate;
  for (int16_t t = 0; t < OBJECT_TYPE_COUNT; ++t)
    for (int16_t l = 0; l < LEVEL_COUNT; ++l)
      for (int16_t q = 0; q < QUESTIONS_PER_LEVEL; ++q)
        estimate.push_back(model.questions[t][l][q].difficulty);
  f.difficulty_rank_correlation = spearman(truth_list, estimate);
  f.starting_difficulty_rank_correlation = spearman(truth_list, start_estimate);
  f.share_right_after_settling =
      settled == 0 ? 0 : static_cast<double>(settled_right) / settled;
  int in_band = 0;
  for (const SimulatedPlayer& p : people) {
    // With no settled answers the divisor becomes 1 and the share 0.
    const double share =
        static_cast<double>(p.settled_right) / std::max<int32_t>(1, p.settled);
    in_band += share >= target - 0.05 && share <= target + 0.05;
  }
  f.players_near_target = static_cast<double>(in_band) / players;

  // The baseline knows only the overall share right; it must lie strictly between 0 and 1 for its
  // log loss to stay finite.
  const double constant = static_cast<double>(all_right) / all;
  double model_loss = 0, constant_loss = 0;
  int held = 0;
  for (int32_t i = 0; i < players; ++i)
    for (int k = 0; k < HELD_OUT_ANSWERS; ++k) {
      // Separate statements fix the order of the three draws. These questions are drawn evenly,
      // not suited to the player, so the model is also tested away from the target chance.
      const int16_t t = static_cast<int16_t>(draws.next() % OBJECT_TYPE_COUNT);
      const int16_t l = static_cast<int16_t>(draws.next() % LEVEL_COUNT);
      const int16_t q =
          static_cast<int16_t>(draws.next() % QUESTIONS_PER_LEVEL);
      const double chance =
          logistic(people[i].skill + people[i].bent[t] - truth[t][l][q]);
      const bool right = draws.uniform() < chance;
      // Both predictions are scored on the same answer, so the two means compare directly, lower
      // being better.
      model_loss += log_loss(expected_right(model, i, t, l, q), right);
      constant_loss += log_loss(constant, right);
      ++held;
    }
  f.model_log_loss = model_loss / held;
  f.constant_log_loss = constant_loss / held;
  return f;
}

}  // namespace arkenta
