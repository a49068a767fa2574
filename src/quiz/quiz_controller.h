// The Demonstration command: one question per object type, cycling until Esc;
// and the question that it, practice and the scored quizzes ask.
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

// The Demonstration's object type: the type of the question it asks next.
// It lives from one Demonstration to the next, so that the next one begins
// with the type after the last one shown.
extern int16_t current_type;

// Practice's second chance: the slot of the solid answered wrong, which
// cannot be chosen again (NO_SLOT: none).
constexpr int16_t NO_SLOT = -1;

// The question being asked: which one, how its candidates stand, and how it
// has been answered so far. Whoever asks it holds it; the quiz fills in
// everything after `number` as it asks.
struct Question {
  int16_t type;         // object type
  int16_t level;        // its level, 0-2 (the demonstration's is DEMO_LEVEL)
  int16_t number;       // its number within the level
  int16_t order_index;  // its row of CANDIDATE_ORDERS
  uint8_t candidate_colourings[3];  // top, middle and bottom candidate
  int16_t selected_slot;            // under the bar: 0 top, 1 middle, 2 bottom
  bool answered_right;
  int16_t miss_count;     // wrong answers given
  int16_t rejected_slot;  // NO_SLOT unless practice ruled one out
};

// The question on the screen, for those who look on (tests, the tap map):
// the one being asked or shown again, nullptr between questions.
const Question* question_on_screen();

// How a question is asked. The demonstration and practice give two chances,
// with the fold-up animation after each wrong answer; a scored quiz takes
// one answer and measures the thinking time.
enum QuestionRules : int16_t {
  RULES_DEMONSTRATION,
  RULES_PRACTICE,
  RULES_QUIZ,
};

struct QuestionOutcome {
  AnswerKey last_key;  // ANSWER_ESCAPE when the user left
  int16_t answers;     // answers given (0 when left before the first)
  bool right;          // the last answer given was right
  // Clock ticks (18.2 a second) during which the candidates turned waiting
  // for the answer; summed under RULES_QUIZ only (practice tells each
  // answer's through on_answer_given).
  uint32_t thinking_ticks;
};

// One answer given in practice or a scored quiz (never in the
// demonstration), told before it is judged: the question, the colouring
// chosen (0 the right one), whether it was the question's first answer, and
// the clock ticks the candidates turned waiting for it.
struct GivenAnswer {
  const Question& question;
  QuestionRules rules;
  int16_t chosen;
  bool first;
  uint32_t thinking_ticks;
};
extern void (*on_answer_given)(const GivenAnswer& answer);

// What the quiz is doing, for those who look on (tests, hosts): set as each
// stage of a question begins.
enum QuizPhase : int16_t {
  QUIZ_IDLE,              // not running: the menus have the screen
  QUIZ_SETTING_UP,        // loading a question and putting up its net
  QUIZ_ASKING,            // the question loop: the bar, the turning solids
  QUIZ_SHOWING_MESSAGE,   // the pause while a message box is on view
  QUIZ_STILL_CANDIDATES,  // putting up the candidates without the bar
  QUIZ_FOLDING,           // the fold-up animation
  QUIZ_EXPLAINING,        // practice: why the answer was wrong, until a key
  QUIZ_RESTORING_NET,     // putting the flat net back after it
  QUIZ_REVIEWING,         // after a quiz: a missed question, until a key
};
extern QuizPhase quiz_phase;

void run_quiz();
// One question: question.number of question.level about question.type,
// from "Loading ..." to the end of its last answer or Esc; the rest of
// `question` tells how it stood and was answered. After Esc the page on view
// is not yet the page drawn on (see end_questions).
QuestionOutcome ask_question(Question& question, QuestionRules rules);

// How a question comes on the screen: asked anew, with "Loading ..." while
// its object file is read and its candidates' order drawn at random; or
// shown again, in the order and with the bar where it was answered. Either
// way the storage for its type is taken, its candidates are placed, and the
// flat net stands on both pages with the candidates' turns started.
enum QuestionShowing : int16_t { ASKED_ANEW, SHOWN_AGAIN };
void set_up_question(Question& question, QuestionShowing showing);
// The storage set_up_question took, given back; the question leaves the
// screen.
void tear_down_question();
// The slot of the right solid.
int16_t right_slot(const Question& question);
// After a question left with Esc: the last frame stays on the screen and
// becomes the page drawn on. (Any other end of a question leaves the page on
// view as the page drawn on already.)
void end_questions();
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
