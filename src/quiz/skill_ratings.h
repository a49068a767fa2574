// How well each player folds each solid, and how hard each question is,
// estimated together from the answers as they come (Elo-style): the chance
// of a right first answer is
//
//   p = 1 / (1 + exp(-(shared + solid - difficulty)))
//
// with `shared` the player's skill over all solids, `solid` what the player
// does better or worse on this solid, and `difficulty` the question's. After
// each first answer (right = 1, wrong = 0) each of the three moves by its
// own step times (right - p), the difficulty the other way; a step shrinks
// as its rating gains answers. A question starts from the bank's
// difficulty score, so that a new player's first questions are already in a
// sensible order. Everything is made again from the record's answer lines.
#pragma once

#include <cstdint>
#include <vector>

#include "shapes/object_types.h"

namespace arkenta {

// The step of a rating that has `answers` answers behind it:
// max(least, first / (1 + answers / halving)).
struct RatingStep {
  double first, halving, least;
};
constexpr RatingStep SHARED_STEP = {0.5, 20, 0.04};
constexpr RatingStep SOLID_STEP = {0.3, 20, 0.04};
constexpr RatingStep QUESTION_STEP = {0.3, 20, 0.04};
// A question's starting difficulty from its score (QUESTION_SCORES): (score -
// SCORE_CENTRE) * DIFFICULTY_PER_SCORE.
constexpr double SCORE_CENTRE = 3.0;
constexpr double DIFFICULTY_PER_SCORE = 0.7;

struct PlayerRating {
  double shared = 0;
  double solid[OBJECT_TYPE_COUNT] = {};
  int32_t answers = 0;  // first answers, over all solids
  int32_t solid_answers[OBJECT_TYPE_COUNT] = {};
};

struct QuestionRating {
  double difficulty = 0;
  int32_t answers = 0;
};

struct SkillModel {
  std::vector<PlayerRating> players;  // by the caller's player number
  QuestionRating questions[OBJECT_TYPE_COUNT][LEVEL_COUNT][QUESTIONS_PER_LEVEL];
};

// One first answer to a question (a second try in practice is no answer of
// the model's: the first already told it what the player knew).
struct RatedAnswer {
  int32_t player;
  int16_t type, level, question;
  bool right;
};

double rating_step(const RatingStep& step, int32_t answers);
// The bank's score of the question as a starting difficulty.
double starting_difficulty(int16_t type, int16_t level, int16_t question);
// No player, every question at its starting difficulty.
void start_skill_model(SkillModel* model);
// The player's skill on the solid, shared part and own part together
// (0 for a player the model has not met).
double solid_skill(const SkillModel& model, int32_t player, int16_t type);
// The chance that the player answers the question right at the first try.
double expected_right(const SkillModel& model, int32_t player, int16_t type,
                      int16_t level, int16_t question);
// Moves the player's ratings and the question's by the answer (the player
// is added when new).
void rate_answer(SkillModel* model, const RatedAnswer& answer);

}  // namespace arkenta
