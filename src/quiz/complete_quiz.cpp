#include "quiz/complete_quiz.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "display/display_model.h"
#include "display/keyboard.h"
#include "display/pc_text.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "display/text_and_save_areas.h"
#include "geometry/fixed_point.h"
#include "geometry/renderer.h"
#include "geometry/view.h"
#include "quiz/practice_decks.h"
#include "quiz/practice_explanation.h"
#include "quiz/quiz_controller.h"
#include "quiz/quiz_motion.h"
#include "quiz/quiz_screen.h"
#include "shapes/shape_storage.h"
#include "texts/text_catalog.h"

namespace arkenta {

int16_t practice_object = NO_OBJECT;
int16_t practice_level = 0;
int16_t practice_cycle_type = 0;

namespace {

// The right of the menu bar, from the first progress text to the end.
constexpr int16_t PROGRESS_LEFT = 8 * PROGRESS_QUESTION_COLUMN;

// Puts the progress text (or, with `question` 0, none) on both pages: the
// quiz shows either page. The two counts are one text, with a comma between
// them, so that their numbers never run together.
void draw_progress(int16_t question, int16_t asked, int16_t right) {
  const std::string question_text = pc_text_of_utf8(
      // TRANSLATORS: on the menu bar during a quiz, at most 22 characters.
      fill_text(text("Question {question} of {asked}, {right} right"),
                {{"question", std::to_string(question)},
                 {"asked", std::to_string(asked)},
                 {"right", std::to_string(right)}}));
  const int16_t page = draw_page;
  for (int16_t p : {static_cast<int16_t>(1 - page), page}) {
    select_pages(p, p);
    set_colour(8);
    fill_rectangle(PROGRESS_LEFT, 0, 639, 15);
    if (question > 0)
      draw_text(question_text.c_str(), PROGRESS_QUESTION_COLUMN, 1, 15);
  }
}

// "Practice: 7 right of 9" (right at the first answer, of those answered)
// on both pages; nothing with `show` false.
void draw_practice_count(const PracticeTally& tally, bool show) {
  int32_t answered = 0, right = 0;
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t)
    for (int l = 0; l < LEVEL_COUNT; ++l) {
      answered += tally.answered[t][l];
      right += tally.right_first_try[t][l];
    }
  const std::string count =
      // TRANSLATORS: on the menu bar during practice: right at the first
      // answer, of those answered.
      pc_text_of_utf8(fill_text(text("Practice: {right} right of {answered}"),
                                {{"right", std::to_string(right)},
                                 {"answered", std::to_string(answered)}}));
  const int16_t page = draw_page;
  for (int16_t p : {static_cast<int16_t>(1 - page), page}) {
    select_pages(p, p);
    set_colour(8);
    fill_rectangle(PROGRESS_LEFT, 0, 639, 15);
    if (show) draw_text(count.c_str(), PRACTICE_COUNT_COLUMN, 1, 15);
  }
}

// The white frame round a slot in the review.
void frame_slot(int16_t slot) {
  const ScreenRect r = slot_view(slot);
  set_colour(15);
  draw_rectangle(static_cast<int16_t>(r.left + 2), r.top,
                 static_cast<int16_t>(r.right - 2), r.bottom);
}

// Waits for a fresh key press; true unless it was Esc.
bool fresh_key_goes_on() {
  for (;;) {
    uint16_t code = 0;
    const int extended = read_key(&code);
    if (last_key_repeated()) continue;
    return !(extended == 0 && code == CHAR_ESCAPE);
  }
}

// One missed question again; false when the user leaves with Esc.
bool review_question(const QuizQuestionSeen& q, int16_t number,
                     int16_t missed) {
  quiz_phase = QUIZ_SETTING_UP;
  current_type = q.type;
  question_level = q.level;
  question_number = q.question;
  order_index = q.order;
  selected_slot = q.chosen_slot;
  const ObjectTypeInfo& info = object_types[q.type];
  fold_stages =
      alloc_table4(FOLD_STAGE_COUNT, info.face_count, info.points_per_face, 3);
  view_points = alloc_table3(info.face_count, info.points_per_face, 3);
  load_object_file(q.type);
  current_object_type = q.type;
  const uint8_t* colourings = questions[q.type][q.level][q.question];
  for (int slot = 0; slot < 3; ++slot)
    candidate_colourings[slot] = colourings[CANDIDATE_ORDERS[q.order][slot]];
  int16_t right_slot = 0;
  while (CANDIDATE_ORDERS[q.order][right_slot] != 0) ++right_slot;

  set_view(NET_VIEW, VIEW_NET);
  load_identity();
  for (int page = 0; page < 2; ++page) {
    flip_pages(FLIP_NET_AREA);
    draw_net(q.type, colourings[0], 0);
  }
  start_turns(rotate_about_axis);
  for (int page = 0; page < 2; ++page) {
    flip_pages(FLIP_SOLID_AREA);
    draw_highlight_bar(q.chosen_slot);
    draw_candidates(q.type, candidate_colourings);
    frame_slot(right_slot);
  }
  flip_pages(FLIP_SHOW_ONLY);
  const std::string says = pc_text_of_utf8(
      // TRANSLATORS: the review of a quiz's misses; the bar marks the solid
      // chosen. At most 40 characters.
      fill_text(text("Missed {number} of {missed}: yours has the bar."),
                {{"number", std::to_string(number)},
                 {"missed", std::to_string(missed)}}));
  show_message(says.c_str());
  quiz_phase = QUIZ_REVIEWING;
  bool go_on = fresh_key_goes_on();
  show_message("");
  if (go_on) {
    quiz_phase = QUIZ_EXPLAINING;
    WrongAnswerReason reason;
    if (show_wrong_answer_reason(q.type, colourings[0], candidate_colourings,
                                 q.chosen_slot, &reason))
      go_on = reason_closing_extended || reason_closing_code != CHAR_ESCAPE;
  }
  free_table3(view_points);
  view_points = nullptr;
  free_table4(fold_stages);
  fold_stages = nullptr;
  return go_on;
}

}  // namespace

void run_quiz_review(const QuizScore& score) {
  int16_t missed = 0;
  for (int16_t i = 0; i < score.asked; ++i) missed += !score.seen[i].right;
  int16_t number = 0;
  for (int16_t i = 0; i < score.asked; ++i) {
    if (score.seen[i].right) continue;
    if (!review_question(score.seen[i], ++number, missed)) break;
  }
  quiz_phase = QUIZ_IDLE;
}

void run_practice(PracticeTally* tally) {
  *tally = {};
  for (;;) {
    draw_practice_count(*tally, true);
    const bool chosen = practice_object != NO_OBJECT;
    current_type = chosen ? practice_object : practice_cycle_type;
    question_level = practice_level == RANDOM_LEVEL
                         ? static_cast<int16_t>(random_integer() % LEVEL_COUNT)
                         : practice_level;
    question_number = next_practice_question(current_type, question_level);
    const QuestionOutcome outcome = ask_question(RULES_PRACTICE);
    if (outcome.answers > 0) {
      ++tally->answered[current_type][question_level];
      // Right at the first answer: right after exactly one.
      if (outcome.right && outcome.answers == 1) {
        ++tally->right_first_try[current_type][question_level];
      }
    }
    if (!chosen) {
      practice_cycle_type =
          static_cast<int16_t>((practice_cycle_type + 1) % OBJECT_TYPE_COUNT);
    }
    if (outcome.last_key == ANSWER_ESCAPE) break;
  }
  end_questions();
  draw_practice_count(*tally, false);
}

QuizScore run_scored_quiz(int16_t quiz_level) {
  QuizQuestion plan[QUIZ_QUESTION_COUNT];
  compose_quiz(quiz_level, plan);
  QuizScore score = {};
  score.asked = QUIZ_QUESTION_COUNT;
  for (int16_t i = 0; i < QUIZ_QUESTION_COUNT; ++i) {
    draw_progress(static_cast<int16_t>(i + 1), score.asked, score.right);
    current_type = plan[i].type;
    question_level = plan[i].level;
    question_number = plan[i].question;
    const QuestionOutcome outcome = ask_question(RULES_QUIZ);
    score.seen[i] = {current_type, question_level, question_number,
                     order_index,  selected_slot,  outcome.right};
    if (outcome.last_key == ANSWER_ESCAPE) {
      end_questions();
      draw_progress(0, 0, 0);
      return score;
    }
    score.thinking_ticks += outcome.thinking_ticks;
    if (outcome.right) {
      ++score.right;
      draw_progress(static_cast<int16_t>(i + 1), score.asked, score.right);
    }
  }
  // The last answer's message was drawn on the page in view, so that page
  // is already the one drawn on.
  draw_progress(0, 0, 0);
  quiz_phase = QUIZ_IDLE;
  score.completed = true;
  return score;
}

}  // namespace arkenta
