// What the five scored quizzes ask: ten questions each, of set solids and
// levels, in a shuffled order that never asks about the same solid twice in
// a row, no question twice.
#pragma once

#include <cstdint>

#include "shapes/object_types.h"

namespace arkenta {

constexpr int QUIZ_LEVEL_COUNT = 5;
constexpr int QUIZ_QUESTION_COUNT = 10;

// How many questions of each solid at each level a quiz asks, by quiz level
// (1-5 at index 0-4).
extern const uint8_t QUIZ_PLANS[QUIZ_LEVEL_COUNT][OBJECT_TYPE_COUNT]
                               [LEVEL_COUNT];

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
