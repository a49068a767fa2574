#include "quiz/quiz_controller.h"

#include <random>
#include <string>

#include "display/clock.h"
#include "display/display_model.h"
#include "display/keyboard.h"
#include "display/pc_text.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "display/taps.h"
#include "geometry/fixed_point.h"
#include "geometry/renderer.h"
#include "geometry/view.h"
#include "quiz/clear_box.h"
#include "quiz/practice_explanation.h"
#include "quiz/quiz_motion.h"
#include "quiz/quiz_screen.h"
#include "shapes/object_types.h"
#include "shapes/shape_storage.h"
#include "texts/text_catalog.h"

namespace arkenta {

namespace {
std::minstd_rand random_generator;

// Which message names the right solid, by the slot it stands in.
const char* const SORRY_MESSAGES[3] = {
    "Sorry. The top one is correct. Watch.",
    "Sorry. The middle one is correct. Watch.",
    "Sorry. The bottom one is correct. Watch.",
};

// Practice and the quizzes say the same from the catalogue, in the language
// chosen; the demonstration keeps its own words above.
const char* const COMPLETE_SORRY_MESSAGES[3] = {
    // TRANSLATORS: the messages of practice and the quizzes: at most 40
    // characters.
    text_marker("Sorry. The top one is correct. Watch."),
    text_marker("Sorry. The middle one is correct. Watch."),
    text_marker("Sorry. The bottom one is correct. Watch."),
};
QuestionRules rules_now = RULES_DEMONSTRATION;

// A message as the question's edition says it: the demonstration's English
// as it stands, the complete edition's from the catalogue.
const char* said(const char* english) {
  if (rules_now == RULES_DEMONSTRATION) return english;
  static std::string shown;
  shown = pc_text_of_utf8(text(english));
  return shown.c_str();
}

// A message over the question: the demonstration's where it always stood,
// the complete edition's where no net face is ("" takes it away).
void say(const char* message) {
  if (rules_now == RULES_DEMONSTRATION)
    show_message(message);
  else
    show_clear_message(message);
}
}  // namespace

// Which of the question's colourings (0 the right one) each slot shows.
const uint8_t CANDIDATE_ORDERS[6][3] = {
    {0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {2, 0, 1}, {1, 2, 0}, {2, 1, 0},
};

int16_t current_type = 0;
QuizPhase quiz_phase = QUIZ_IDLE;
void (*on_answer_given)(const GivenAnswer& answer) = nullptr;

namespace {
const Question* shown_question = nullptr;
}  // namespace

const Question* question_on_screen() { return shown_question; }

void seed_random(uint32_t seed) { random_generator.seed(seed); }

int random_integer() { return static_cast<int>(random_generator() >> 1); }

namespace {

// The net's colouring, which is also the right solid's.
int16_t correct_colouring(const Question& q) {
  return questions[q.type][q.level][q.number][0];
}

void set_net_view() { set_view(NET_VIEW, VIEW_NET); }

// The candidates standing still, without the bar, on both pages.
void draw_still_candidates_on_both_pages(const Question& q) {
  draw_on_both_pages(FLIP_SOLID_AREA,
                     [&] { draw_candidates(q.type, q.candidate_colourings); });
}

// The net folds into its solid, stays closed while it turns, and unfolds
// again; a waiting key ends it after the frame in which it is seen.
void play_fold_animation(const Question& q) {
  quiz_phase = QUIZ_FOLDING;
  for (int frame = 0; frame < ANIMATION_FRAMES; ++frame) {
    flip_pages(FLIP_NET_AREA);
    draw_net(q.type, correct_colouring(q), fold_stage_of_frame(frame));
    animation_turns(frame, rotate_about_axis);
    if (key_ready()) {
      uint16_t code = 0;
      read_key(&code);
      break;
    }
  }
}

// The message that names the slot of the right solid.
const char* sorry_message(const Question& q) {
  const int16_t slot = right_slot(q);
  return rules_now == RULES_DEMONSTRATION ? SORRY_MESSAGES[slot]
                                          : said(COMPLETE_SORRY_MESSAGES[slot]);
}

// With two chances the first miss asks to try again, the second names the
// right solid.
const char* second_chance_message(const Question& q) {
  return q.miss_count == 0 ? said(text_marker("No.  Watch and try again."))
                           : sorry_message(q);
}

// A wrong answer: the message for two seconds, then the net folds up beside
// the candidates standing still, and the flat net comes back. Practice puts
// the animation in the user's hand and then shows why the answer was wrong.
void show_wrong_answer(Question& q, const char* message, bool explain = false) {
  say(message);
  pause_seconds(2.0f);
  say("");
  ++q.miss_count;

  // The candidates stand still while the net folds.
  quiz_phase = QUIZ_STILL_CANDIDATES;
  draw_still_candidates_on_both_pages(q);

  // Drawing the candidates left a slot's view current. The candidates'
  // rotation waits on the stack beneath the animation's.
  set_net_view();
  push_matrix();
  load_identity();
  bool explained = false;
  if (explain) {
    quiz_phase = QUIZ_FOLDING;
    play_controlled_animation(q.type, correct_colouring(q));
    quiz_phase = QUIZ_EXPLAINING;
    WrongAnswerReason reason;
    explained = show_wrong_answer_reason(
        q.type, static_cast<uint8_t>(correct_colouring(q)),
        q.candidate_colourings, q.selected_slot, &reason);
  } else {
    play_fold_animation(q);
  }

  quiz_phase = QUIZ_RESTORING_NET;
  load_identity();
  draw_flat_net_on_both_pages(q.type, correct_colouring(q));
  pop_matrix();
  // The candidates stood turned to show the reason; they stand still again
  // where they were.
  if (explained) draw_still_candidates_on_both_pages(q);
  flip_pages(FLIP_SHOW_ONLY);
  quiz_phase = QUIZ_ASKING;
}

void answer_wrong_in_demonstration(Question& q) {
  show_wrong_answer(q, second_chance_message(q));
}

// Practice's wrong answer: as the demonstration's, with the animation under
// the user's hand and the reason shown after it.
void answer_wrong_in_practice(Question& q) {
  show_wrong_answer(q, second_chance_message(q), true);
}

// A scored quiz takes one answer: the right solid is named at once.
void answer_wrong_in_quiz(Question& q) {
  show_wrong_answer(q, sorry_message(q));
}

// Enter on the solid practice's second chance has ruled out: said, and not
// taken as an answer.
void refuse_rejected_slot() {
  flip_pages(FLIP_SHOW_ONLY);
  quiz_phase = QUIZ_SHOWING_MESSAGE;
  say(said(text_marker("That one was wrong. Choose another.")));
  pause_seconds(1.5f);
  say("");
  quiz_phase = QUIZ_ASKING;
}

void judge_answer(Question& q, QuestionRules rules) {
  // The frame just shown becomes the page drawn on, so the box is in view.
  flip_pages(FLIP_SHOW_ONLY);
  quiz_phase = QUIZ_SHOWING_MESSAGE;
  if (CANDIDATE_ORDERS[q.order_index][q.selected_slot] == 0) {
    say(said(text_marker("Correct!")));
    pause_seconds(1.5f);
    say("");
    q.answered_right = true;
    return;
  }
  switch (rules) {
    case RULES_DEMONSTRATION:
      answer_wrong_in_demonstration(q);
      break;
    case RULES_PRACTICE:
      answer_wrong_in_practice(q);
      break;
    case RULES_QUIZ:
      answer_wrong_in_quiz(q);
      break;
  }
}

// Practice lets the hand turn the candidates while a question is shown:
// PgUp and PgDn tilt them, Left and Right spin them, and so does a drag
// (across spins, up and down tilts); they turn by themselves again
// HAND_TICKS after the last such key or drag, or at Home.
constexpr uint32_t HAND_TICKS = 55;  // 3 seconds
constexpr double HAND_STEP = 8;      // degrees a key
constexpr double DRAG_STEP = 1;      // degrees a picture pixel dragged
uint32_t hand_until = 0;
bool hand_turning = false;

void turn_by_hand(double tilt, double spin) {
  if (tilt != 0) rotate_in_view(tilt, AXIS_X);
  if (spin != 0) rotate_in_view(spin, AXIS_Y);
  hand_turning = true;
  hand_until = clock_ticks() + HAND_TICKS;
}

// A key of practice's question loop: the answer keys as ever, and the hand
// turning keys and drags acted on here.
AnswerKey poll_practice_key() {
  // As a hand would turn them: a drag to the right brings the front face
  // right (as Right does), one downwards brings the top forward (as PgUp
  // does).
  const PointerDrag drag = take_drag();
  if (drag.dx != 0 || drag.dy != 0)
    turn_by_hand(-drag.dy * DRAG_STEP, -drag.dx * DRAG_STEP);
  if (!key_ready()) return ANSWER_NONE;
  uint16_t code = 0;
  if (read_key(&code) == 0) {
    if (code == CHAR_ENTER) return ANSWER_ENTER;
    if (code == CHAR_ESCAPE) return ANSWER_ESCAPE;
    return ANSWER_NONE;
  }
  double tilt = 0, spin = 0;
  switch (code) {
    case SCAN_UP:
      return ANSWER_UP;
    case SCAN_DOWN:
      return ANSWER_DOWN;
    case SCAN_HOME:
      hand_turning = false;
      return ANSWER_NONE;
    case SCAN_PGUP:
      tilt = -HAND_STEP;
      break;
    case SCAN_PGDN:
      tilt = HAND_STEP;
      break;
    case SCAN_LEFT:
      spin = HAND_STEP;
      break;
    case SCAN_RIGHT:
      spin = -HAND_STEP;
      break;
    default:
      return ANSWER_NONE;
  }
  turn_by_hand(tilt, spin);
  return ANSWER_NONE;
}

// The turn after a frame: by itself, unless a hand holds the candidates.
void turn_candidates(QuestionRules rules) {
  if (rules == RULES_PRACTICE && hand_turning &&
      static_cast<int32_t>(clock_ticks() - hand_until) < 0)
    return;
  hand_turning = false;
  frame_turn(rotate_about_axis);
}

}  // namespace

int16_t right_slot(const Question& q) {
  int16_t slot = 0;
  while (CANDIDATE_ORDERS[q.order_index][slot] != 0) ++slot;
  return slot;
}

void set_up_question(Question& q, QuestionShowing showing) {
  shown_question = &q;
  const ObjectTypeInfo& info = object_types[q.type];
  fold_stages =
      alloc_table4(FOLD_STAGE_COUNT, info.face_count, info.points_per_face, 3);
  view_points = alloc_table3(info.face_count, info.points_per_face, 3);
  if (showing == ASKED_ANEW) {
    // The page drawn on is the one in view here, so the message shows.
    say(said(text_marker("Loading ...")));
    load_object_file(q.type);
    say("");
  } else {
    load_object_file(q.type);
  }
  current_object_type = q.type;
  if (showing == ASKED_ANEW) {
    q.order_index = static_cast<int16_t>(random_integer() % 6);
    q.selected_slot = 1;
  }
  q.answered_right = false;
  q.miss_count = 0;
  q.rejected_slot = NO_SLOT;
  for (int slot = 0; slot < 3; ++slot) {
    q.candidate_colourings[slot] =
        questions[q.type][q.level][q.number]
                 [CANDIDATE_ORDERS[q.order_index][slot]];
  }

  set_net_view();
  load_identity();
  // The candidate area of the page drawn next is cleared too: a question
  // asked anew shows its candidates only in its first frame.
  if (showing == ASKED_ANEW) flip_pages(FLIP_SOLID_AREA);
  draw_flat_net_on_both_pages(q.type, correct_colouring(q));
  start_turns(rotate_about_axis);
}

void tear_down_question() {
  free_table3(view_points);
  view_points = nullptr;
  free_table4(fold_stages);
  fold_stages = nullptr;
  shown_question = nullptr;
}

QuestionOutcome ask_question(Question& q, QuestionRules rules) {
  quiz_phase = QUIZ_SETTING_UP;
  rules_now = rules;
  set_up_question(q, ASKED_ANEW);
  hand_turning = false;
  flush_keyboard();
  quiz_phase = QUIZ_ASKING;
  // Only practice's question is turned by dragging; anywhere else a press
  // is a tap at once.
  const bool drags = rules == RULES_PRACTICE;
  read_drags(drags);

  const int16_t chances = rules == RULES_QUIZ ? 1 : 2;
  QuestionOutcome outcome = {ANSWER_NONE, 0, false, 0};
  // The demonstration never reads the clock: its pace stays as it is.
  const bool timed = rules != RULES_DEMONSTRATION;
  uint32_t thinking_from = timed ? clock_ticks() : 0;
  AnswerKey key = ANSWER_NONE;
  // Beyond the demonstration, keys that were waiting when the question (or
  // its second chance) came on the screen were meant for what went before:
  // a fold-up, a message. They are dropped once its first frame is shown,
  // with those that came while it was put on the screen: nobody answers a
  // question in the moment it appears.
  bool fresh_show = rules != RULES_DEMONSTRATION;
  do {
    draw_highlight_bar(q.selected_slot);
    draw_candidates(q.type, q.candidate_colourings);
    flip_pages(FLIP_SOLID_AREA);
    if (fresh_show) {
      drop_waiting_keys();
      fresh_show = false;
    }
    key = rules == RULES_PRACTICE ? poll_practice_key() : poll_answer_key();
    // Beyond the demonstration a key held down never answers or leaves:
    // only a fresh press does.
    if (rules != RULES_DEMONSTRATION &&
        (key == ANSWER_ENTER || key == ANSWER_ESCAPE) && last_key_repeated())
      key = ANSWER_NONE;
    switch (key) {
      case ANSWER_UP:
        q.selected_slot = static_cast<int16_t>((q.selected_slot + 2) % 3);
        break;
      case ANSWER_DOWN:
        q.selected_slot = static_cast<int16_t>((q.selected_slot + 1) % 3);
        break;
      case ANSWER_ENTER:
        if (q.selected_slot == q.rejected_slot) {
          read_drags(false);
          refuse_rejected_slot();
          read_drags(drags);
          thinking_from = clock_ticks();
          fresh_show = true;
          break;
        }
        if (timed) {
          const uint32_t ticks = clock_ticks() - thinking_from;
          if (rules == RULES_QUIZ) outcome.thinking_ticks += ticks;
          if (on_answer_given != nullptr)
            on_answer_given(
                {q, rules,
                 static_cast<int16_t>(
                     CANDIDATE_ORDERS[q.order_index][q.selected_slot]),
                 outcome.answers == 0, ticks});
        }
        ++outcome.answers;
        read_drags(false);
        judge_answer(q, rules);
        read_drags(drags);
        if (timed) thinking_from = clock_ticks();
        fresh_show = rules != RULES_DEMONSTRATION;
        // Practice's second chance starts the bar on another solid, and
        // the one answered cannot be chosen again.
        if (rules == RULES_PRACTICE && !q.answered_right &&
            q.miss_count < chances) {
          q.rejected_slot = q.selected_slot;
          q.selected_slot = static_cast<int16_t>((q.selected_slot + 1) % 3);
        }
        break;
      case ANSWER_NONE:
      case ANSWER_ESCAPE:
        break;
    }
    turn_candidates(rules);
  } while (!q.answered_right && q.miss_count != chances &&
           key != ANSWER_ESCAPE);
  read_drags(false);

  tear_down_question();
  outcome.last_key = key;
  outcome.right = q.answered_right;
  return outcome;
}

void end_questions() {
  flip_pages(FLIP_SHOW_ONLY);
  quiz_phase = QUIZ_IDLE;
}

void run_quiz() {
  AnswerKey key = ANSWER_NONE;
  while (key != ANSWER_ESCAPE) {
    Question question = {};
    question.type = current_type;
    question.level = DEMO_LEVEL;
    question.number = DEMO_QUESTION;
    key = ask_question(question, RULES_DEMONSTRATION).last_key;
    // However the question ended, the next one is about the next type.
    current_type = static_cast<int16_t>((current_type + 1) % OBJECT_TYPE_COUNT);
  }
  // The last frame stays on screen and is the page drawn on.
  end_questions();
}

void draw_highlight_bar(int16_t slot) {
  set_colour(7);
  fill_rectangle(highlight_bar(slot));
}

void reset_quiz() {
  current_type = 0;
  quiz_phase = QUIZ_IDLE;
  reset_quiz_screen();
}

AnswerKey poll_answer_key() {
  if (!key_ready()) return ANSWER_NONE;
  uint16_t code = 0;
  if (read_key(&code)) {
    if (code == SCAN_UP) return ANSWER_UP;
    if (code == SCAN_DOWN) return ANSWER_DOWN;
    return ANSWER_NONE;
  }
  if (code == CHAR_ENTER) return ANSWER_ENTER;
  if (code == CHAR_ESCAPE) return ANSWER_ESCAPE;
  return ANSWER_NONE;
}

}  // namespace arkenta
