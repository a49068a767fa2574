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
#include "quiz/clear_box.h"
#include "quiz/practice_decks.h"
#include "quiz/practice_explanation.h"
#include "quiz/quiz_controller.h"
#include "quiz/quiz_motion.h"
#include "quiz/quiz_screen.h"
#include "quiz/suited_questions.h"
#include "shapes/shape_storage.h"
#include "texts/text_catalog.h"

namespace arkenta {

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
  draw_on_each_page(draw_page, [&] {
    set_colour(8);
    fill_rectangle(PROGRESS_LEFT, MENU_BAR.top, MENU_BAR.right,
                   MENU_BAR.bottom);
    if (question > 0)
      draw_text(question_text.c_str(), PROGRESS_QUESTION_COLUMN, MENU_TITLE_ROW,
                15);
  });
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
  draw_on_each_page(draw_page, [&] {
    set_colour(8);
    fill_rectangle(PROGRESS_LEFT, MENU_BAR.top, MENU_BAR.right,
                   MENU_BAR.bottom);
    if (show)
      draw_text(count.c_str(), PRACTICE_COUNT_COLUMN, MENU_TITLE_ROW, 15);
  });
}

// The white frame round a slot in the review.
void frame_slot(int16_t slot) {
  const ScreenRect r = slot_view(slot);
  set_colour(15);
  draw_rectangle(static_cast<int16_t>(r.left + REVIEW_FRAME_INSET), r.top,
                 static_cast<int16_t>(r.right - REVIEW_FRAME_INSET), r.bottom);
}

// Waits for a fresh key press; true unless it was Esc.
bool fresh_key_goes_on() {
  for (;;) {
    uint16_t code = 0;
    const int extended = read_key(&code);
    // A key still held down from the screen before repeats, and must not dismiss this one unseen.
    if (last_key_repeated()) continue;
    // An extended key whose code happens to equal CHAR_ESCAPE is not Esc.
    return !(extended == 0 && code == CHAR_ESCAPE);
  }
}

// One missed question again; false when the user leaves with Esc.
bool review_question(const QuizQuestionSeen& seen, int16_t number,
                     int16_t missed) {
  quiz_phase = QUIZ_SETTING_UP;
  Question q = {};
  q.type = seen.type;
  q.level = seen.level;
  q.number = seen.question;
  q.order_index = seen.order;
  q.selected_slot = seen.chosen_slot;
  set_up_question(q, SHOWN_AGAIN);
  draw_on_both_pages(FLIP_SOLID_AREA, [&] {
    draw_highlight_bar(q.selected_slot);
    draw_candidates(q.type, q.candidate_colourings);
    frame_slot(right_slot(q));
  });
  flip_pages(FLIP_SHOW_ONLY);
  const std::string says = pc_text_of_utf8(
      // TRANSLATORS: the review of a quiz's misses; the bar marks the solid
      // chosen. At most 40 characters.
      fill_text(text("Missed {number} of {missed}: yours has the bar."),
                {{"number", std::to_string(number)},
                 {"missed", std::to_string(missed)}}));
  show_clear_message(says.c_str());
  quiz_phase = QUIZ_REVIEWING;
  bool go_on = fresh_key_goes_on();
  show_clear_message("");
  if (go_on) {
    quiz_phase = QUIZ_EXPLAINING;
    WrongAnswerReason reason;
    const uint8_t right_colouring = questions[q.type][q.level][q.number][0];
    if (show_wrong_answer_reason(q.type, right_colouring,
                                 q.candidate_colourings, q.selected_slot,
                                 &reason))
      go_on = reason_closing_extended || reason_closing_code != CHAR_ESCAPE;
  }
  tear_down_question();
  return go_on;
}

}  // namespace

void run_quiz_review(const QuizScore& score) {
  int16_t missed = 0;
  // Needs a completed score: after Esc, asked is still the full count, and the unanswered entries,
  // all zero, would count as missed.
  for (int16_t i = 0; i < score.asked; ++i) missed += !score.seen[i].right;
  int16_t number = 0;
  for (int16_t i = 0; i < score.asked; ++i) {
    if (score.seen[i].right) continue;
    if (!review_question(score.seen[i], ++number, missed)) break;
  }
  quiz_phase = QUIZ_IDLE;
}

void run_practice(PracticeChoice* choice, PracticeTally* tally) {
  *tally = {};
  SuitedSession session;
  for (;;) {
    draw_practice_count(*tally, true);
    const bool chosen = choice->object != NO_OBJECT;
    Question q = {};
    q.type = chosen ? choice->object : choice->cycle_type;
    const bool suited = choice->level >= SUITED_LEVEL;
    if (suited) {
      const AskedQuestion pick = pick_suited_question(
          skill_model, rated_player, practice_boxes[q.type], q.type,
          SUITED_TARGETS[choice->level - SUITED_LEVEL], session);
      q.level = pick.level;
      q.number = pick.question;
    } else {
      q.level = choice->level == RANDOM_LEVEL
                    ? static_cast<int16_t>(random_integer() % LEVEL_COUNT)
                    : choice->level;
      q.number = next_practice_question(q.type, q.level);
    }
    const AskedQuestion asked = {q.type, q.level, q.number};
    const QuestionOutcome outcome = ask_question(q, RULES_PRACTICE);
    if (suited && outcome.answers > 0)
      note_suited_answer(&session, asked,
                         outcome.right && outcome.answers == 1);
    if (outcome.answers > 0) {
      ++tally->answered[q.type][q.level];
      // Right at the first answer: right after exactly one.
      if (outcome.right && outcome.answers == 1) {
        ++tally->right_first_try[q.type][q.level];
      }
    }
    if (!chosen) {
      choice->cycle_type =
          static_cast<int16_t>((choice->cycle_type + 1) % OBJECT_TYPE_COUNT);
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
    Question q = {};
    q.type = plan[i].type;
    q.level = plan[i].level;
    q.number = plan[i].question;
    const QuestionOutcome outcome = ask_question(q, RULES_QUIZ);
    score.seen[i] = {q.type,        q.level,         q.number,
                     q.order_index, q.selected_slot, outcome.right};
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
