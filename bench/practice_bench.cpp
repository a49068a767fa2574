// Practice's suited picking: one pick over a solid's 150 questions against
// memset of their chances' bytes, and the simulated class of the model's
// proof (50 players, 200 answers each) whose figures it reports beside the
// time, as counters.
#include <cstring>

#include "quiz/practice_simulation.h"
#include "quiz/skill_ratings.h"
#include "quiz/suited_questions.h"
#include "ratio.h"

namespace arkenta {
namespace {

void suited_pick(benchmark::State& state) {
  SkillModel model;
  start_skill_model(&model);
  PracticeBoxes boxes[LEVEL_COUNT] = {};
  SuitedSession session;
  for (auto _ : state) {
    const AskedQuestion a =
        pick_suited_question(model, 0, boxes, 4, 0.75, session);
    benchmark::DoNotOptimize(a);
  }
}

void suited_pick_baseline(benchmark::State& state) {
  double chances[LEVEL_COUNT * QUESTIONS_PER_LEVEL];
  for (auto _ : state) {
    bench::baseline_memset(chances, 0, sizeof chances);
    benchmark::DoNotOptimize(chances);
  }
}

void simulated_class(benchmark::State& state) {
  SimulationFigures f = {};
  for (auto _ : state) {
    f = simulate_practice(20270103, 50, 200, SUITED_TARGETS[SUITED_AS_NOW], 50);
    benchmark::DoNotOptimize(f);
  }
  state.counters["skill_rank_r"] = f.skill_rank_correlation;
  state.counters["difficulty_rank_r"] = f.difficulty_rank_correlation;
  state.counters["start_difficulty_rank_r"] =
      f.starting_difficulty_rank_correlation;
  state.counters["share_right"] = f.share_right_after_settling;
  state.counters["log_loss"] = f.model_log_loss;
  state.counters["constant_log_loss"] = f.constant_log_loss;
}

// The class's 10 000 picks and answers against memset of the bytes of
// their 10 000 picks' chances.
void simulated_class_baseline(benchmark::State& state) {
  static double chances[LEVEL_COUNT * QUESTIONS_PER_LEVEL];
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      bench::baseline_memset(chances, 0, sizeof chances);
      benchmark::DoNotOptimize(chances);
    }
  }
}

const bool registered =
    bench::register_guarded_pair("suited practice pick", suited_pick,
                                 suited_pick_baseline, 1200) &&
    bench::register_guarded_pair("simulated class of 50", simulated_class,
                                 simulated_class_baseline, 1200);

}  // namespace
}  // namespace arkenta
