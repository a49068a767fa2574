#include "quiz/complete_quiz.h"

#include <cstdio>
#include <initializer_list>

#include "display/display_model.h"
#include "display/rasteriser.h"
#include "display/text_and_save_areas.h"
#include "quiz/practice_decks.h"
#include "quiz/quiz_controller.h"

namespace arkenta {

int16_t practice_object = NO_OBJECT;
int16_t practice_level = 0;
int16_t practice_cycle_type = 0;

namespace {

// The right of the menu bar, from the first progress text to the end.
constexpr int16_t PROGRESS_LEFT = 8 * PROGRESS_QUESTION_COLUMN;

// Puts the progress texts (or, with `question` 0, none) on both pages: the
// quiz shows either page.
void draw_progress(int16_t question, int16_t asked, int16_t right) {
  char question_text[32];  // room for any two 16-bit numbers
  char right_text[16];
  std::snprintf(question_text, sizeof question_text, "Question %d of %d",
                question, asked);
  std::snprintf(right_text, sizeof right_text, "%d right", right);
  const int16_t page = draw_page;
  for (int16_t p : {static_cast<int16_t>(1 - page), page}) {
    select_pages(p, p);
    set_colour(8);
    fill_rectangle(PROGRESS_LEFT, 0, 639, 15);
    if (question > 0) {
      draw_text(question_text, PROGRESS_QUESTION_COLUMN, 1, 15);
      draw_text(right_text, PROGRESS_RIGHT_COLUMN, 1, 15);
    }
  }
}

}  // namespace

void run_practice(PracticeTally* tally) {
  *tally = {};
  for (;;) {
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
}

QuizScore run_scored_quiz(int16_t quiz_level) {
  QuizQuestion plan[QUIZ_QUESTION_COUNT];
  compose_quiz(quiz_level, plan);
  QuizScore score = {false, 0, QUIZ_QUESTION_COUNT, 0};
  for (int16_t i = 0; i < QUIZ_QUESTION_COUNT; ++i) {
    draw_progress(static_cast<int16_t>(i + 1), score.asked, score.right);
    current_type = plan[i].type;
    question_level = plan[i].level;
    question_number = plan[i].question;
    const QuestionOutcome outcome = ask_question(RULES_QUIZ);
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
