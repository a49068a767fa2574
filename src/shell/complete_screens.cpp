#include "shell/complete_screens.h"

#include <cstdio>
#include <vector>

#include "display/display_model.h"
#include "display/keyboard.h"
#include "display/pc_text.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "display/text_and_save_areas.h"
#include "quiz/quiz_plans.h"
#include "record/results_record.h"
#include "shell/info_screens.h"
#include "shell/menus.h"
#include "shell/pointer_map.h"
#include "solids/solid_names.h"

namespace arkenta {

namespace {

const char* const INSTRUCTION_LINES[] = {
    "   Choose Practice on the Control menu to practice.  You",
    "will be presented with a flat, unfolded object to the left,",
    "and three rotating solid objects to the right.  If you were",
    "to fold up the object on the left, it would match only one",
    "of the solid objects.  Move the light gray background to",
    "your choice using the up- and down-arrow keys and then",
    "press <Enter>.  If you are wrong, the object folds up (the",
    "space bar pauses it, the arrow keys step it), the face that",
    "differs is marked, and you may try again.  Press <Esc> to",
    "return to the menus.",
    "   The Object menu chooses the object to practice with; a",
    "check mark shows it.  Choose it again for all five in turn.",
    "The Level menu chooses Easy, Medium, Difficult or Random.",
    "   The Quiz menu gives a quiz of ten questions at one of",
    "five levels.  You answer each question once.  Your score is",
    "the number of right answers; between equal scores, the one",
    "with less thinking time is better.  Only the time in which",
    "the solids turn, waiting for your answer, is counted.",
    "   Scores, on the Control menu, shows your best quiz at",
    "each level and how you did in practice.  When you are",
    "finished, select Quit to leave the program.",
};

// What the screens say of results that could not be saved: the reason is
// on stderr, said when the save failed.
constexpr const char* NOT_SAVED_LABEL = "Not saved";  // on the bar
constexpr const char* RESULT_NOT_SAVED = "(The result could not be saved.)";
// The end box's last line when there are misses; its first REVIEW_WORDS
// characters name the key.
constexpr const char* REVIEW_PROMPT = "Review (R); other keys go on.";
constexpr int REVIEW_WORDS = 10;  // "Review (R)"
// "2 results of this run are not saved yet." on Scores.
std::string unsaved_on_scores(int count) {
  return count == 1 ? "1 result of this run is not saved yet."
                    : std::to_string(count) +
                          " results of this run are not saved yet.";
}
// "2 results could not be saved." in the box at Quit.
std::string unsaved_at_quit(int count) {
  return count == 1 ? "1 result could not be saved."
                    : std::to_string(count) + " results could not be saved.";
}

// Practice and the quizzes leave their last solids in the candidate panel;
// a page of text clears the panel to its empty gray, as at start-up, so
// that nothing of them shows beside it.
void clear_candidate_panel() {
  set_colour(8);
  fill_rectangle(CANDIDATE_PANEL);
}

// Scores are lines made at run time.
void show_lines_page(const std::vector<std::string>& lines) {
  clear_candidate_panel();
  std::vector<const char*> texts;
  for (const std::string& line : lines) texts.push_back(line.c_str());
  show_text_page(texts.data(), static_cast<int>(texts.size()));
}

std::string score_text(int right, int asked) {
  return std::to_string(right) + " of " + std::to_string(asked);
}

std::string padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

void add_quiz_lines(const std::vector<Result>& results,
                    std::vector<std::string>* lines) {
  lines->push_back("   Quizzes of " + pc_text_of_utf8(current_player()));
  const Result* best[QUIZ_LEVEL_COUNT] = {};
  int taken[QUIZ_LEVEL_COUNT] = {};
  bool any = false;
  for (const Result& r : results) {
    if (r.kind != RESULT_QUIZ) continue;
    const int q = r.quiz_level - 1;
    ++taken[q];
    any = true;
    if (best[q] == nullptr || better_quiz_result(r, *best[q])) best[q] = &r;
  }
  if (!any) {
    lines->push_back("No quiz has been completed yet.");
    return;
  }
  lines->push_back(padded("", 15) + padded("Best", 11) +
                   padded("Thinking time", 15) + padded("Date", 11) +
                   "Quizzes");
  for (int q = 0; q < QUIZ_LEVEL_COUNT; ++q) {
    std::string line = padded("Quiz Level " + std::to_string(q + 1), 15);
    if (best[q] == nullptr) {
      line += "not taken yet";
    } else {
      char count[8];
      std::snprintf(count, sizeof count, "%7d", taken[q]);
      line += padded(score_text(best[q]->right, best[q]->asked), 11);
      line += padded(format_duration(best[q]->thinking_tenths), 15);
      line += padded(std::string(best[q]->when, 10), 11);
      line += count;
    }
    lines->push_back(line);
  }
}

void add_practice_lines(const std::vector<Result>& results,
                        std::vector<std::string>* lines) {
  lines->push_back("   Practice: questions answered, right at the first try");
  int64_t answered[OBJECT_TYPE_COUNT][LEVEL_COUNT] = {};
  int64_t first[OBJECT_TYPE_COUNT][LEVEL_COUNT] = {};
  bool any = false;
  for (const Result& r : results) {
    if (r.kind != RESULT_PRACTICE) continue;
    answered[r.object_type][r.level] += r.answered;
    first[r.object_type][r.level] += r.right_first_try;
    any = true;
  }
  if (!any) {
    lines->push_back("No practice question has been answered yet.");
    return;
  }
  // Each level's name centred over its column of counts and shares.
  std::string header = padded("", 14);
  for (int l = 0; l < LEVEL_COUNT; ++l) {
    const std::string name = LEVELS[l].title;
    header += padded(std::string((11 - name.size()) / 2, ' ') + name, 15);
  }
  lines->push_back(header);
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t) {
    std::string line = padded(SOLIDS[t].title, 14);
    for (int l = 0; l < LEVEL_COUNT; ++l) {
      char cell[32];
      if (answered[t][l] == 0) {
        std::snprintf(cell, sizeof cell, "     -");
      } else {
        const int64_t share = (200 * first[t][l] + answered[t][l]) /
                              (2 * answered[t][l]);  // rounded
        std::snprintf(cell, sizeof cell, "%5lld %4lld%%",
                      static_cast<long long>(answered[t][l]),
                      static_cast<long long>(share));
      }
      line += l < LEVEL_COUNT - 1 ? padded(cell, 15) : std::string(cell);
    }
    lines->push_back(line);
  }
}

}  // namespace

std::string format_duration(int32_t tenths) {
  const int32_t seconds = (tenths + 5) / 10;
  char text[32];
  if (seconds < 60) {
    std::snprintf(text, sizeof text, "%d s", seconds);
  } else {
    std::snprintf(text, sizeof text, "%d min %02d s", seconds / 60,
                  seconds % 60);
  }
  return text;
}

void show_complete_instructions() {
  clear_candidate_panel();
  show_text_page(INSTRUCTION_LINES,
                 sizeof INSTRUCTION_LINES / sizeof INSTRUCTION_LINES[0]);
}

void show_scores() {
  // Results another program saved since are shown too.
  read_record();
  std::vector<Result> results;
  for (const Result& r : known_results())
    if (r.player == current_player()) results.push_back(r);
  std::vector<std::string> lines;
  add_quiz_lines(results, &lines);
  lines.push_back("");
  add_practice_lines(results, &lines);
  if (record_damaged()) {
    lines.push_back("");
    lines.push_back("Some saved results could not be read.");
    const std::string& kept = record_kept_as();
    if (!kept.empty()) {
      // The name on a line of its own: beside the words it would run
      // into the candidate panel.
      lines.push_back("The damaged record was kept as");
      lines.push_back(kept.substr(kept.find_last_of('/') + 1) + ".");
    }
  }
  if (unsaved_result_count() > 0) {
    lines.push_back("");
    lines.push_back(unsaved_on_scores(unsaved_result_count()));
  }
  show_lines_page(lines);
}

bool show_quiz_result(const QuizResultBox& box) {
  const std::string title =
      "Quiz Level " + std::to_string(box.quiz_level) + " complete.";
  const std::string score = score_text(box.right, box.asked) + " right";
  const std::string time =
      "Thinking time: " + format_duration(box.thinking_tenths);
  const std::string best =
      box.first_at_level ? "First result at this level."
      : box.new_best     ? "A new best for this level!"
                     : "Best: " + score_text(box.best_right, box.best_asked) +
                           ", " + format_duration(box.best_tenths);
  std::vector<TextLine> lines = {
      {title.c_str(), 15, 138, 14},
      {score.c_str(), 15, 159, 15},
      {time.c_str(), 15, 173, 15},
      {best.c_str(), 15, 194, 14},
  };
  if (!box.saved) {
    lines.push_back({RESULT_NOT_SAVED, 15, 208, 15});
  }
  if (box.missed > 0)
    lines.push_back(
        {REVIEW_PROMPT, NOTICE_PROMPT_COLUMN, NOTICE_PROMPT_ROW, 7});
  else
    lines.push_back({"Press any key to continue ...", NOTICE_PROMPT_COLUMN,
                     NOTICE_PROMPT_ROW, 7});
  // A finger has no R: the words "Review (R)" are its key.
  const TapPlace review = words_giving(NOTICE_PROMPT_COLUMN, NOTICE_PROMPT_ROW,
                                       REVIEW_WORDS, char_key('r'));
  const int key = show_framed_box(NOTICE_BOX_BOTTOM, lines.data(),
                                  static_cast<int>(lines.size()), &review,
                                  box.missed > 0 ? 1 : 0);
  return box.missed > 0 && (key == 'r' || key == 'R');
}

void show_save_state() {
  // Drawn each time: practice's count and a quiz's progress cover the bar.
  set_edition_label(unsaved_result_count() > 0 ? NOT_SAVED_LABEL : nullptr);
}

void show_unsaved_at_quit() {
  const std::string text = unsaved_at_quit(unsaved_result_count());
  const TextLine lines[] = {
      {text.c_str(), 15, 159, 14},
      {"Press any key to continue ...", NOTICE_PROMPT_COLUMN, NOTICE_PROMPT_ROW,
       7},
  };
  show_framed_box(NOTICE_BOX_BOTTOM, lines, 2);
}

}  // namespace arkenta
