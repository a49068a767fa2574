// Simulated players practising with suited questions, to prove the skill
// model and the picking on players and questions whose truth is known. Each
// player has a true skill (normal, sd 1) and a true bent for each solid
// (normal, sd SOLID_BENT_SD); each question a true difficulty, its starting
// difficulty plus normal noise of sd DIFFICULTY_NOISE_SD (the bank's score
// is a fair guide, not the truth). A player answers right with the chance
// 1 / (1 + exp(difficulty - skill - bent)). The players take turns, one
// question each, every solid in turn as when the Object menu says all.
// Everything is drawn from one seeded source: the same figures every run,
// under every compiler.
#pragma once

#include <cstdint>

namespace arkenta {

constexpr double SOLID_BENT_SD = 0.4;
constexpr double DIFFICULTY_NOISE_SD = 0.6;
// Held-out answers of each player after the practice: random questions,
// predicted by the model and not rated.
constexpr int HELD_OUT_ANSWERS = 40;

struct SimulationFigures {
  // Spearman's rank correlation of the players' true skill (with their
  // bents' mean) and the model's (shared part and the solids' mean).
  double skill_rank_correlation;
  // Spearman's rank correlation of the questions' true difficulty and the
  // model's, after the practice and at the start.
  double difficulty_rank_correlation;
  double starting_difficulty_rank_correlation;
  // The share of right first answers after each player's first
  // `settle_answers`, over all players.
  double share_right_after_settling;
  // The players whose own share after settling lies within 0.05 of the
  // target, of all.
  double players_near_target;
  // Mean log loss on the held-out answers: the model's chances, and the
  // share right of all practice answers as one constant chance.
  double model_log_loss;
  double constant_log_loss;
};

SimulationFigures simulate_practice(uint64_t seed, int players,
                                    int answers_each, double target,
                                    int settle_answers);

}  // namespace arkenta
