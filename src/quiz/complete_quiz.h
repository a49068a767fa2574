// The complete edition's two ways of asking questions: practice, over the
// solid and level the Object and Level menus chose, until Esc; and the scored
// quizzes of ten questions each, with their progress on the menu bar.
#pragma once

#include <cstdint>

#include "quiz/quiz_plans.h"
#include "shapes/object_types.h"

namespace arkenta {

constexpr int16_t NO_OBJECT = -1;
constexpr int16_t RANDOM_LEVEL = 3;

// What practice asks about, as the Object and Level menus chose it.
struct PracticeChoice {
  int16_t object;      // the solid (NO_OBJECT: each solid in turn)
  int16_t level;       // 0-2, or RANDOM_LEVEL: each question's drawn at random
  int16_t cycle_type;  // the solid asked about next when none is chosen
};

// What one practice session answered, by solid and level.
struct PracticeTally {
  int32_t answered[OBJECT_TYPE_COUNT][LEVEL_COUNT];
  int32_t right_first_try[OBJECT_TYPE_COUNT][LEVEL_COUNT];
};

// Questions until Esc; the last frame stays on the screen. The choice's
// cycle_type moves on with each question asked about each solid in turn.
void run_practice(PracticeChoice* choice, PracticeTally* tally);

// One question of a quiz as it was answered.
struct QuizQuestionSeen {
  int16_t type, level, question;
  int16_t order;        // its row of CANDIDATE_ORDERS
  int16_t chosen_slot;  // the slot answered
  bool right;
};

struct QuizScore {
  bool completed;           // all questions answered (false after Esc)
  int16_t right;            // right answers
  int16_t asked;            // questions asked
  uint32_t thinking_ticks;  // clock ticks (18.2 a second) spent thinking
  QuizQuestionSeen seen[QUIZ_QUESTION_COUNT];
};

// One scored quiz of this level (1-5). Its progress stands on the menu bar
// while it runs and is gone when it returns; the last frame stays on the
// screen.
QuizScore run_scored_quiz(int16_t quiz_level);

// The questions of a completed quiz answered wrong, one after another: the
// net and the three candidates standing still, the bar on the one chosen
// and a white frame round the right one, then the reason. Esc leaves; any
// other fresh key goes on. The last frame stays on the screen.
void run_quiz_review(const QuizScore& score);

}  // namespace arkenta
