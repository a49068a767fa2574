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

// What the quiz is doing, for those who look on (tests, hosts): set as each
// stage of a question begins.
enum QuizPhase : int16_t {
  QUIZ_IDLE,              // not running: the menus have the screen
  QUIZ_SETTING_UP,        // loading a question and putting up its net
  QUIZ_ASKING,            // the question loop: the bar, the turning solids
  QUIZ_SHOWING_MESSAGE,   // the pause while a message box is on view
  QUIZ_STILL_CANDIDATES,  // putting up the candidates without the bar
  QUIZ_FOLDING,           // the fold-up animation
  QUIZ_RESTORING_NET,     // putting the flat net back after it
};
extern QuizPhase quiz_phase;

void run_quiz();
AnswerKey poll_answer_key();

// The light grey bar behind the candidate in this slot (0 the top one).
void draw_highlight_bar(int16_t slot);

// The quiz as the program starts: the first question is about the first
// object type, nothing on view.
void reset_quiz();

// The pseudo-random generator the question order is drawn from.
void seed_random(uint32_t seed);
int random_integer();

}  // namespace arkenta
