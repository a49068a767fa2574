#include "shell/complete_edition.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "display/clock.h"
#include "display/keyboard.h"
#include "quiz/complete_quiz.h"
#include "quiz/practice_decks.h"
#include "record/results_record.h"
#include "shell/complete_screens.h"
#include "shell/info_screens.h"
#include "shell/menus.h"

namespace arkenta {

namespace {

const char* const CONTROL_LABELS[] = {"About Arkenta", "Instructions",
                                      "Practice", "Scores", "Quit"};
enum ControlItem : int16_t {
  ITEM_ABOUT,
  ITEM_INSTRUCTIONS,
  ITEM_PRACTICE,
  ITEM_SCORES,
  ITEM_QUIT
};
constexpr int16_t CONTROL_MENU = 0;
constexpr int16_t OBJECT_MENU = 1;
constexpr int16_t LEVEL_MENU = 2;
constexpr int16_t QUIZ_MENU = 3;

// Tenths of a second from clock ticks of 1/18.2 s.
int32_t ticks_to_tenths(uint32_t ticks) {
  return static_cast<int32_t>((static_cast<uint64_t>(ticks) * 100 + 91) / 182);
}

// Choosing the chosen solid again chooses none: each solid in turn.
void choose_object(int16_t item) {
  practice_object = practice_object == item ? NO_OBJECT : item;
  menu_marks[OBJECT_MENU] = practice_object;
}

void choose_level(int16_t item) {
  practice_level = item;
  menu_marks[LEVEL_MENU] = item;
}

void practice_and_record() {
  PracticeTally tally;
  run_practice(&tally);
  Result result;
  result.kind = RESULT_PRACTICE;
  format_now(result.when);
  bool any = false;
  for (int16_t t = 0; t < OBJECT_TYPE_COUNT; ++t) {
    for (int16_t l = 0; l < LEVEL_COUNT; ++l) {
      if (tally.answered[t][l] == 0) continue;
      result.object_type = t;
      result.level = l;
      result.answered = tally.answered[t][l];
      result.right_first_try = tally.right_first_try[t][l];
      add_result(result);
      any = true;
    }
  }
  // Not saved now, the results wait for the next save; the bar says so.
  if (any) save_record();
}

void take_quiz(int16_t quiz_level) {
  const QuizScore score = run_scored_quiz(quiz_level);
  if (!score.completed) return;  // left with Esc: nothing recorded

  Result result;
  result.kind = RESULT_QUIZ;
  result.quiz_level = quiz_level;
  result.right = score.right;
  result.asked = score.asked;
  result.thinking_tenths = ticks_to_tenths(score.thinking_ticks);
  format_now(result.when);
  add_result(result);
  const bool saved = save_record();

  // The best of the level before this one: the known results hold this
  // one last.
  const std::vector<Result>& known = known_results();
  const Result* best = nullptr;
  for (size_t i = 0; i + 1 < known.size(); ++i) {
    const Result& r = known[i];
    if (r.kind == RESULT_QUIZ && r.quiz_level == quiz_level &&
        (best == nullptr || better_quiz_result(r, *best))) {
      best = &r;
    }
  }
  QuizResultBox box = {};
  box.quiz_level = quiz_level;
  box.right = result.right;
  box.asked = result.asked;
  box.thinking_tenths = result.thinking_tenths;
  box.first_at_level = best == nullptr;
  box.new_best = best != nullptr && better_quiz_result(result, *best);
  if (best != nullptr) {
    box.best_right = best->right;
    box.best_asked = best->asked;
    box.best_tenths = best->thinking_tenths;
  }
  box.saved = saved;
  // A key pressed during the last answer's message must not close the box
  // before it is read.
  flush_keyboard();
  show_quiz_result(box);
}

}  // namespace

void format_now(char when[17]) {
  const std::time_t now = static_cast<std::time_t>(calendar_seconds());
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d",
                local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                local.tm_hour, local.tm_min);
  std::memcpy(when, text, 16);
  when[16] = '\0';
}

void start_complete_edition() {
  edition_label = nullptr;
  practice_object = NO_OBJECT;
  practice_level = 0;
  practice_cycle_type = 0;
  reset_practice_decks();
  menu_marks[OBJECT_MENU] = NO_MARK;
  menu_marks[LEVEL_MENU] = practice_level;
}

void run_complete_main_loop() {
  const char* const* const labels[MENU_COUNT] = {
      CONTROL_LABELS, menu_item_labels[OBJECT_MENU],
      menu_item_labels[LEVEL_MENU], menu_item_labels[QUIZ_MENU]};
  for (;;) {
    // Keys pressed during the last command must not choose in the menu.
    flush_keyboard();
    show_save_state();
    int16_t menu = 0;
    int16_t item = 0;
    if (!run_menu(labels, menu_item_counts, menu_columns, &menu, &item)) {
      continue;
    }
    switch (menu) {
      case CONTROL_MENU:
        switch (item) {
          case ITEM_ABOUT:
            show_about_box();
            break;
          case ITEM_INSTRUCTIONS:
            show_complete_instructions();
            break;
          case ITEM_PRACTICE:
            practice_and_record();
            break;
          case ITEM_SCORES:
            show_scores();
            break;
          case ITEM_QUIT:
            // A last try for what earlier saves could not store.
            if (!save_record()) show_unsaved_at_quit();
            return;
        }
        break;
      case OBJECT_MENU:
        choose_object(item);
        break;
      case LEVEL_MENU:
        choose_level(item);
        break;
      case QUIZ_MENU:
        take_quiz(static_cast<int16_t>(item + 1));
        break;
    }
  }
}

}  // namespace arkenta
