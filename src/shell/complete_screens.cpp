#include "shell/complete_screens.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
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
#include "shell/skill_chart.h"
#include "solids/solid_names.h"
#include "solids/solid_records.h"
#include "texts/solid_texts.h"
#include "texts/text_catalog.h"

namespace arkenta {

namespace {

const char* const INSTRUCTIONS = text_marker(
    // TRANSLATORS: the complete edition's Instructions page: at most 60
    // characters a line; a paragraph's first line starts with three spaces.
    // {solid_count} is how many solids there are, as a word ("five").
    "   Choose Practice on the Control menu to practice.  You\n"
    "will be presented with a flat, unfolded object to the left,\n"
    "and three rotating solid objects to the right.  If you were\n"
    "to fold up the object on the left, it would match only one\n"
    "of the solid objects.  Move the light gray background to\n"
    "your choice using the up- and down-arrow keys and then\n"
    "press <Enter>.  If you are wrong, the object folds up (the\n"
    "space bar pauses it, the arrow keys step it), the face that\n"
    "differs is marked, and you may try again.  Press <Esc> to\n"
    "return to the menus.\n"
    "   The Object menu chooses the object to practice with; a\n"
    "check mark shows it.  Choose it again for all {solid_count} in turn.\n"
    "The Level menu chooses Easy, Medium, Difficult or Random.\n"
    "   The Quiz menu gives a quiz of ten questions at one of\n"
    "five levels.  You answer each question once.  Your score is\n"
    "the number of right answers; between equal scores, the one\n"
    "with less thinking time is better.  Only the time in which\n"
    "the solids turn, waiting for your answer, is counted.\n"
    "   Scores, on the Control menu, shows your best quiz at\n"
    "each level and how you did in practice.  When you are\n"
    "finished, select Quit to leave the program.");

// The About box's lines where the demonstration's stand; a translated line
// is centred in the box instead. The program's name stays as it is.
struct AboutLine {
  const char* text;  // marked for the catalogue, or the name
  bool translated;
  int16_t column, row, colour;
};
const AboutLine ABOUT_LINES[] = {
    {"Arkenta", false, 27, 134, 15},
    // TRANSLATORS: the About box's lines: at most 38 characters each.
    {text_marker("Polyfoldometric"), true, 23, 148, 14},
    {"v1.0", false, 28, 162, 14},
    {text_marker("(c) 1990 Arkenta Learning Software"), true, 14, 180, 15},
    {text_marker("Springfield, XX"), true, 28, 194, 15},
    {text_marker("All rights reserved."), true, 21, 216, 15},
    {text_marker("Press any key to continue ..."), true, 17, 230, 7},
};
constexpr int16_t ABOUT_BOX_BOTTOM = 247;
constexpr int16_t BOX_FIRST_COLUMN = 11, BOX_COLUMNS = 40;

// Small counts as words, for a sentence: "all five in turn".
const char* const COUNT_WORDS[] = {
    // TRANSLATORS: numbers as words, in a sentence ("all five in turn").
    text_marker("zero"),  text_marker("one"),   text_marker("two"),
    text_marker("three"), text_marker("four"),  text_marker("five"),
    text_marker("six"),   text_marker("seven"), text_marker("eight"),
    text_marker("nine"),  text_marker("ten"),   text_marker("eleven"),
    text_marker("twelve")};
static_assert(OFFERED_SOLID_COUNT < std::size(COUNT_WORDS));

// What the screens say of results that could not be saved: the reason is
// on stderr, said when the save failed.
// TRANSLATORS: on the menu bar's right end, at most 16 characters.
constexpr const char* NOT_SAVED_LABEL = text_marker("Not saved");
// The end box's last line when there are misses; its first REVIEW_WORDS
// characters name the key.
constexpr const char* REVIEW_PROMPT =
    // TRANSLATORS: the words before the ";" name the key R: a finger taps them.
    text_marker("Review (R); other keys go on.");
// The length of the words that name the key: up to the ";".
int review_words(const std::string& prompt) {
  const size_t end = prompt.find(';');
  return static_cast<int>(end == std::string::npos ? prompt.size() : end);
}
// "2 results of this run are not saved yet." on Scores.
std::string unsaved_on_scores(int count) {
  return fill_text(
      plural_text("{count} result of this run is not saved yet.",
                  "{count} results of this run are not saved yet.", count),
      {{"count", std::to_string(count)}});
}
// "2 results could not be saved." in the box at Quit.
std::string unsaved_at_quit(int count) {
  return fill_text(plural_text("{count} result could not be saved.",
                               "{count} results could not be saved.", count),
                   {{"count", std::to_string(count)}});
}

// Practice and the quizzes leave their last solids in the candidate panel;
// a page of text clears the panel to its empty gray, as at start-up, so
// that nothing of them shows beside it.
void clear_candidate_panel() {
  set_colour(8);
  fill_rectangle(CANDIDATE_PANEL);
}

// Scores are lines made at run time; beside them, in the panel, the chart
// of the player's skill.
void show_lines_page(const std::vector<std::string>& lines,
                     bool with_chart = false) {
  clear_candidate_panel();
  if (with_chart) draw_skill_chart(rated_player_history);
  // The catalogue's texts are UTF-8; the screen shows the PC character set.
  std::vector<std::string> shown;
  for (const std::string& line : lines) shown.push_back(pc_text_of_utf8(line));
  std::vector<const char*> texts;
  for (const std::string& line : shown) texts.push_back(line.c_str());
  const std::string prompt = pc_text_of_utf8(
      // TRANSLATORS: the pages' key prompt, at the bottom right: at most 27
      // characters.
      text("Press a key to continue ..."));
  show_text_page(texts.data(), static_cast<int>(texts.size()), prompt.c_str());
}

std::string score_text(int right, int asked) {
  return fill_text(
      // TRANSLATORS: a quiz's score, "7 of 10".
      text("{right} of {asked}"),
      {{"right", std::to_string(right)}, {"asked", std::to_string(asked)}});
}

// The characters of a UTF-8 text, as the screen shows them one a cell.
size_t shown_length(const std::string& text) {
  size_t n = 0;
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// The lines stay UTF-8 until the page converts them: a column is padded by
// the characters shown, not by their bytes.
std::string padded(std::string text, size_t width) {
  const size_t shown = shown_length(text);
  if (shown < width) text.append(width - shown, ' ');
  return text;
}

void add_quiz_lines(const std::vector<Result>& results,
                    std::vector<std::string>* lines) {
  // The name stays UTF-8 here: the page converts every line.
  lines->push_back(fill_text(text("   Quizzes of {player}"),
                             {{"player", current_player()}}));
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
    lines->push_back(text("No quiz has been completed yet."));
    return;
  }
  // TRANSLATORS: the heads of the columns of Scores' quiz table: Best at
  // most 10 characters, Thinking time 14, Date 10.
  lines->push_back(padded("", 15) + padded(text("Best"), 11) +
                   padded(text("Thinking time"), 15) +
                   padded(text("Date"), 11) + text("Quizzes"));
  for (int q = 0; q < QUIZ_LEVEL_COUNT; ++q) {
    std::string line = padded(fill_text(text("Quiz Level {level}"),
                                        {{"level", std::to_string(q + 1)}}),
                              15);
    if (best[q] == nullptr) {
      line += text("not taken yet");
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
  lines->push_back(
      text("   Practice: questions answered, right at the first try"));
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
    lines->push_back(text("No practice question has been answered yet."));
    return;
  }
  // Each level's name centred over its column of counts and shares.
  std::string header = padded("", 14);
  for (int l = 0; l < LEVEL_COUNT; ++l) {
    const std::string name = level_title(l);
    header += padded(
        std::string((11 - std::min<size_t>(shown_length(name), 11)) / 2, ' ') +
            name,
        15);
  }
  lines->push_back(header);
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t) {
    std::string line = padded(solid_title(t), 14);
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
  if (seconds < 60) {
    return fill_text(text("{seconds} s"),
                     {{"seconds", std::to_string(seconds)}});
  }
  char two[8];
  std::snprintf(two, sizeof two, "%02d", seconds % 60);
  return fill_text(
      // TRANSLATORS: a thinking time of a minute or more; {seconds} has two
      // digits.
      text("{minutes} min {seconds} s"),
      {{"minutes", std::to_string(seconds / 60)}, {"seconds", two}});
}

void show_complete_about_box() {
  std::vector<std::string> shown;
  std::vector<TextLine> lines;
  for (const AboutLine& l : ABOUT_LINES)
    shown.push_back(pc_text_of_utf8(l.translated ? text(l.text) : l.text));
  for (size_t i = 0; i < shown.size(); ++i) {
    const AboutLine& l = ABOUT_LINES[i];
    int16_t column = l.column;
    if (l.translated && std::string(text(l.text)) != l.text) {
      const int free = BOX_COLUMNS - static_cast<int>(shown[i].size());
      column =
          static_cast<int16_t>(BOX_FIRST_COLUMN + (free > 0 ? free / 2 : 0));
    }
    lines.push_back({shown[i].c_str(), column, l.row, l.colour});
  }
  show_framed_box(ABOUT_BOX_BOTTOM, lines.data(),
                  static_cast<int>(lines.size()));
}

void show_complete_instructions() {
  std::vector<std::string> lines;
  const std::string all =
      fill_text(text(INSTRUCTIONS),
                {{"solid_count", text(COUNT_WORDS[OFFERED_SOLID_COUNT])}});
  for (size_t at = 0; at <= all.size();) {
    size_t end = all.find('\n', at);
    if (end == std::string::npos) end = all.size();
    lines.push_back(all.substr(at, end - at));
    at = end + 1;
  }
  show_lines_page(lines);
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
    lines.push_back(text("Some saved results could not be read."));
    const std::string& kept = record_kept_as();
    if (!kept.empty()) {
      // The name on a line of its own: beside the words it would run
      // into the candidate panel.
      // TRANSLATORS: the file's name goes on the next line, alone.
      lines.push_back(text("The damaged record was kept as"));
      lines.push_back(
          fill_text(text("{file}."),
                    {{"file", kept.substr(kept.find_last_of('/') + 1)}}));
    }
  }
  if (unsaved_result_count() > 0) {
    lines.push_back("");
    lines.push_back(unsaved_on_scores(unsaved_result_count()));
  }
  show_lines_page(lines, true);
}

bool show_quiz_result(const QuizResultBox& box) {
  const std::string title =
      pc_text_of_utf8(fill_text(text("Quiz Level {level} complete."),
                                {{"level", std::to_string(box.quiz_level)}}));
  const std::string score = pc_text_of_utf8(fill_text(
      // TRANSLATORS: {score} is "7 of 10".
      text("{score} right"), {{"score", score_text(box.right, box.asked)}}));
  const std::string time = pc_text_of_utf8(
      fill_text(text("Thinking time: {time}"),
                {{"time", format_duration(box.thinking_tenths)}}));
  const std::string best = pc_text_of_utf8(
      box.first_at_level ? text("First result at this level.")
      : box.new_best
          ? text("A new best for this level!")
          : fill_text(text("Best: {score}, {time}"),
                      {{"score", score_text(box.best_right, box.best_asked)},
                       {"time", format_duration(box.best_tenths)}}));
  const std::string not_saved =
      pc_text_of_utf8(text("(The result could not be saved.)"));
  const std::string review_prompt = pc_text_of_utf8(text(REVIEW_PROMPT));
  const std::string any_key =
      pc_text_of_utf8(text("Press any key to continue ..."));
  std::vector<TextLine> lines = {
      {title.c_str(), NOTICE_COLUMN, RESULT_TITLE_ROW, 14},
      {score.c_str(), NOTICE_COLUMN, RESULT_SCORE_ROW, 15},
      {time.c_str(), NOTICE_COLUMN, RESULT_TIME_ROW, 15},
      {best.c_str(), NOTICE_COLUMN, RESULT_BEST_ROW, 14},
  };
  if (!box.saved) {
    lines.push_back({not_saved.c_str(), NOTICE_COLUMN, RESULT_NOTE_ROW, 15});
  }
  if (box.missed > 0)
    lines.push_back(
        {review_prompt.c_str(), NOTICE_PROMPT_COLUMN, NOTICE_PROMPT_ROW, 7});
  else
    lines.push_back(
        {any_key.c_str(), NOTICE_PROMPT_COLUMN, NOTICE_PROMPT_ROW, 7});
  // A finger has no R: the words "Review (R)" are its key.
  const TapPlace review =
      words_giving(NOTICE_PROMPT_COLUMN, NOTICE_PROMPT_ROW,
                   review_words(review_prompt), char_key('r'));
  const int key = show_framed_box(NOTICE_BOX_BOTTOM, lines.data(),
                                  static_cast<int>(lines.size()), &review,
                                  box.missed > 0 ? 1 : 0);
  return box.missed > 0 && (key == 'r' || key == 'R');
}

void show_save_state() {
  // Drawn each time: practice's count and a quiz's progress cover the bar.
  static std::string label;
  label = pc_text_of_utf8(text(NOT_SAVED_LABEL));
  set_edition_label(unsaved_result_count() > 0 ? label.c_str() : nullptr);
}

void show_unsaved_at_quit() {
  const std::string count =
      pc_text_of_utf8(unsaved_at_quit(unsaved_result_count()));
  const std::string any_key =
      pc_text_of_utf8(text("Press any key to continue ..."));
  const TextLine lines[] = {
      {count.c_str(), NOTICE_COLUMN, UNSAVED_ROW, 14},
      {any_key.c_str(), NOTICE_PROMPT_COLUMN, NOTICE_PROMPT_ROW, 7},
  };
  show_framed_box(NOTICE_BOX_BOTTOM, lines, 2);
}

}  // namespace arkenta
