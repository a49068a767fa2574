// The Demonstration command: one question per object type, cycling until Esc.
#pragma once

#include <cstdint>

namespace arkenta {

enum AnswerKey : int16_t {
  ANSWER_ESCAPE = 0,
  ANSWER_NONE = 1,
  ANSWER_UP = 2,
  ANSWER_DOWN = 3,
  ANSWER_ENTER = 16,
};

constexpr int16_t DEMO_LEVEL = 0;
constexpr int16_t DEMO_QUESTION = 3;
extern const uint8_t CANDIDATE_ORDERS[6][3];

extern int16_t current_type;
extern int16_t order_index;
extern uint8_t candidate_colourings[3];
extern int16_t selected_slot;
extern bool answered_right;
extern int16_t miss_count;

void run_quiz();
AnswerKey poll_answer_key();

// The pseudo-random generator the question order is drawn from.
void seed_random(uint32_t seed);
int random_integer();

}  // namespace arkenta
