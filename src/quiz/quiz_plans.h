// What the five scored quizzes ask: ten questions each, of set solids and
// levels, in a shuffled order that never asks about the same solid twice in
// a row, no question twice.
#pragma once

#include <cstdint>

#include "shapes/object_types.h"

namespace arkenta {

constexpr int QUIZ_LEVEL_COUNT = 5;
constexpr int QUIZ_QUESTION_COUNT = 10;

// One solid's share of the scored quizzes: how many questions of each level
// (easy, medium, difficult) the quiz of each quiz level (1-5 at index 0-4)
// asks of it. The rows follow the object types, each named by its solid's
// record key.
struct QuizPlanRow {
  const char* solid;
  uint8_t questions[QUIZ_LEVEL_COUNT][LEVEL_COUNT];
};
extern const QuizPlanRow QUIZ_PLANS[OBJECT_TYPE_COUNT];

struct QuizQuestion {
  int16_t type;
  int16_t level;
  int16_t question;  // 0-49 within the solid and level
};

// The questions of one quiz of this level (1-5), drawn with the quiz's
// pseudo-random generator.
void compose_quiz(int16_t quiz_level,
                  QuizQuestion questions_asked[QUIZ_QUESTION_COUNT]);

}  // namespace arkenta
