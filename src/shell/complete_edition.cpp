#include "shell/complete_edition.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>

#include "base/local_time.h"
#include "display/clock.h"
#include "display/display_model.h"
#include "display/keyboard.h"
#include "display/pc_text.h"
#include "quiz/complete_quiz.h"
#include "quiz/practice_decks.h"
#include "quiz/quiz_controller.h"
#include "quiz/suited_questions.h"
#include "record/results_record.h"
#include "shell/complete_screens.h"
#include "shell/info_screens.h"
#include "shell/language_box.h"
#include "shell/menus.h"
#include "shell/player_screens.h"
#include "solids/solid_records.h"
#include "texts/language_choice.h"
#include "texts/solid_texts.h"
#include "texts/text_catalog.h"

namespace arkenta {

namespace {

// The menus' items; "&" stands before the letter that chooses an item (it is
// underlined), and no two items of a menu share one.
const char* const CONTROL_LABELS[] = {
    // TRANSLATORS: a menu's items: "&" before the letter that chooses the item,
    // a different letter for each item of the menu; at most 17 characters.
    text_marker("&About Arkenta"), text_marker("&Instructions"),
    text_marker("&Practice"),      text_marker("&Scores"),
    text_marker("P&layer..."),     text_marker("Lan&guage..."),
    text_marker("&Quit")};
const char* const LEVEL_LABELS[] = {
    text_marker("&Easy"), text_marker("&Medium"), text_marker("&Difficult"),
    text_marker("&Random"),
    // TRANSLATORS: the last three choose questions suited to the player's
    // skill: a little easier than three right in four, about three in four,
    // a little harder.
    text_marker("Suited: e&asier"), text_marker("Suited: as &now"),
    text_marker("Suited: &harder")};
const char* const QUIZ_LABELS[] = {
    text_marker("Quiz Level &1"), text_marker("Quiz Level &2"),
    text_marker("Quiz Level &3"), text_marker("Quiz Level &4"),
    text_marker("Quiz Level &5")};
const char* const MENU_TITLES[MENU_COUNT] = {
    // TRANSLATORS: the menus' titles on the bar: Control at most 11
    // characters, Object and Level 10, Quiz 14.
    text_marker("Control"), text_marker("Object"), text_marker("Level"),
    text_marker("Quiz")};
constexpr int16_t CONTROL_MENU = 0;
constexpr int16_t OBJECT_MENU = 1;
constexpr int16_t LEVEL_MENU = 2;
constexpr int16_t QUIZ_MENU = 3;
// The Object menu's items are made from the solids' records
// (object_menu_label).
const char* const* const MENU_LABELS[MENU_COUNT] = {CONTROL_LABELS, nullptr,
                                                    LEVEL_LABELS, QUIZ_LABELS};
constexpr int16_t MENU_ITEM_COUNTS[MENU_COUNT] = {
    std::size(CONTROL_LABELS), OFFERED_SOLID_COUNT, std::size(LEVEL_LABELS),
    std::size(QUIZ_LABELS)};
static_assert(std::size(LEVEL_LABELS) == SUITED_LEVEL + SUITED_CHOICE_COUNT);
static_assert(std::size(QUIZ_LABELS) == QUIZ_LEVEL_COUNT);
constexpr int MOST_MENU_ITEMS =
    std::max({MENU_ITEM_COUNTS[0], MENU_ITEM_COUNTS[1], MENU_ITEM_COUNTS[2],
              MENU_ITEM_COUNTS[3]});

enum ControlItem : int16_t {
  ITEM_ABOUT,
  ITEM_INSTRUCTIONS,
  ITEM_PRACTICE,
  ITEM_SCORES,
  ITEM_PLAYER,
  ITEM_LANGUAGE,
  ITEM_QUIT,
  CONTROL_ITEM_COUNT
};
static_assert(CONTROL_ITEM_COUNT == MENU_ITEM_COUNTS[0]);

// The widths of an Object item: the solid's shown name left-aligned in
// OBJECT_NAME_CELLS characters, "- " and its face count in two.
constexpr size_t OBJECT_NAME_CELLS = 13;

bool is_ascii_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

std::string object_menu_label(const std::string& name, int faces,
                              std::string* taken) {
  std::string marked;
  bool lettered = false;
  for (char c : name) {
    const char capital = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    if (!lettered && is_ascii_letter(c) &&
        taken->find(capital) == std::string::npos) {
      marked += '&';
      *taken += capital;
      lettered = true;
    }
    if (c == '&') marked += '&';  // "&&" is one "&"
    marked += c;
  }
  const size_t cells = pc_text_of_utf8(name).size();
  // A longer name still keeps a blank before its count.
  marked.append(cells < OBJECT_NAME_CELLS ? OBJECT_NAME_CELLS - cells : 1, ' ');
  char count[16];
  std::snprintf(count, sizeof count, "- %2d", faces);
  return marked + count;
}

namespace {

// Tenths of a second from clock ticks of 1/18.2 s.
int32_t ticks_to_tenths(uint32_t ticks) {
  return static_cast<int32_t>((static_cast<uint64_t>(ticks) * 100 + 91) / 182);
}

// What practice asks about: chosen on the Object and Level menus, kept for
// the whole run.
PracticeChoice practice_choice = {NO_OBJECT, 0, 0};

// Choosing the chosen solid again chooses none: each solid in turn.
void choose_object(int16_t item) {
  practice_choice.object = practice_choice.object == item ? NO_OBJECT : item;
  menu_marks[OBJECT_MENU] = practice_choice.object;
}

void choose_level(int16_t item) {
  practice_choice.level = item;
  menu_marks[LEVEL_MENU] = item;
}

// The player's name as the bar shows it (PC character set).
std::string player_label;

void show_player_on_bar() {
  player_label = pc_text_of_utf8(current_player());
  set_edition_label(player_label.c_str());
}

// The Leitner boxes of the player from every practice answer the record
// holds: only the first answer of each time a question was asked counts
// (a right answer straight after a wrong one to the same question is its
// second try). The ratings likewise, from every player's first answers in
// practice and the quizzes, the players numbered as they first answered.
void rebuild_practice_boxes() {
  reset_practice_boxes();
  reset_skill_model(0);
  // Player 0 plays now; the others' names point into the results.
  std::vector<const std::string*> players = {&current_player()};
  // The last practice answer of each solid and level: the player's own,
  // and anyone else's (a second try follows its first answer).
  const Result* own_last[OBJECT_TYPE_COUNT][LEVEL_COUNT] = {};
  const Result* others_last[OBJECT_TYPE_COUNT][LEVEL_COUNT] = {};
  for (const Result& r : known_results()) {
    if (r.kind != RESULT_ANSWER || r.object_type < 0 ||
        r.object_type >= OBJECT_TYPE_COUNT || r.level < 0 ||
        r.level >= LEVEL_COUNT)
      continue;
    size_t player = 0;
    while (player < players.size() && *players[player] != r.player) ++player;
    if (player == players.size()) players.push_back(&r.player);
    const Result*& before =
        (player == 0 ? own_last : others_last)[r.object_type][r.level];
    const bool practice = r.answered_in == RESULT_PRACTICE;
    const bool second_try =
        practice && before != nullptr && before->player == r.player &&
        before->question == r.question && before->chosen != 0;
    if (practice && player == 0)
      note_practice_answer(r.object_type, r.level, r.question, !second_try,
                           r.chosen == 0);
    if (!second_try)
      note_rated_answer({static_cast<int32_t>(player), r.object_type, r.level,
                         r.question, r.chosen == 0});
    if (practice) before = &r;
  }
}

// "YYYY-MM-DD HH:MM:SS", local time now.
void format_now_with_seconds(char when[20]) {
  const std::string text = local_time_text(
      static_cast<std::time_t>(calendar_seconds()), "%Y-%m-%d %H:%M:%S");
  std::snprintf(when, 20, "%s", text.c_str());
}

// Every answer of practice and the quizzes goes to the record at once.
void record_answer(const GivenAnswer& a) {
  Result r;
  r.kind = RESULT_ANSWER;
  format_now_with_seconds(r.when);
  r.player = current_player();
  r.object_type = a.question.type;
  r.level = a.question.level;
  r.question = a.question.number;
  r.chosen = a.chosen;
  r.answer_tenths = ticks_to_tenths(a.thinking_ticks);
  r.answered_in = a.rules == RULES_QUIZ ? RESULT_QUIZ : RESULT_PRACTICE;
  add_result(r);
  if (a.rules == RULES_PRACTICE)
    note_practice_answer(a.question.type, a.question.level, a.question.number,
                         a.first, a.chosen == 0);
  if (a.first || a.rules != RULES_PRACTICE)
    note_rated_answer({rated_player, a.question.type, a.question.level,
                       a.question.number, a.chosen == 0});
  // Each answer saves everything not saved yet (a failed save says so once
  // while it keeps failing for the same reason).
  save_record();
}

// The language the program started in (the user's system's), which a
// player who never chose one reads.
std::string start_language = "en";

// The player's own language where they chose one the program has, else
// the start language; the bar is drawn again in it.
void use_player_language() {
  const std::string before = text_language();
  const std::string chosen = player_language();
  if (chosen.empty() || !set_text_language(chosen))
    set_text_language(start_language);
  if (text_language() != before && graphics_mode_on()) {
    // The table in the new language first: the bar's titles come from it.
    menus_in_use = &complete_menus();
    draw_menu_bar_on_both_pages();
  }
}

void ask_language_and_record() {
  const std::string code = ask_language(text_languages(), text_language());
  if (code.empty() || code == player_language()) return;
  choose_language(code);
  save_record();
  use_player_language();
}

// Asks who plays; a new name is recorded, and the boxes follow the player.
// Names go to the box and come back as the record holds them: only their
// drawing shows what the PC character set can.
void ask_player(const std::string& keep) {
  std::vector<std::string> players;
  if (player_named()) players = known_players();
  const std::string name = ask_player_name(keep, players);
  if (!valid_player_name(name)) return;
  if (name != current_player() || !player_named()) {
    choose_player(name);
    save_record();
    rebuild_practice_boxes();
    use_player_language();
  }
}

void practice_and_record() {
  PracticeTally tally;
  run_practice(&practice_choice, &tally);
  Result result;
  result.kind = RESULT_PRACTICE;
  result.player = current_player();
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
  result.player = current_player();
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
        r.player == current_player() &&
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
  for (int16_t i = 0; i < score.asked; ++i) box.missed += !score.seen[i].right;
  // A key pressed during the last answer's message must not close the box
  // before it is read.
  flush_keyboard();
  if (show_quiz_result(box)) run_quiz_review(score);
}

}  // namespace

void format_now(char when[17]) {
  const std::string text = local_time_text(
      static_cast<std::time_t>(calendar_seconds()), "%Y-%m-%d %H:%M");
  std::snprintf(when, 17, "%s", text.c_str());
}

void start_complete_edition() {
  edition_label = nullptr;
  practice_choice = {NO_OBJECT, 0, 0};
  reset_practice_decks();
  menu_marks[OBJECT_MENU] = NO_MARK;
  menu_marks[LEVEL_MENU] = practice_choice.level;
  on_answer_given = record_answer;
  // The bar is drawn with the edition's titles from the start.
  start_language = text_language();
  use_player_language();
  menus_in_use = &complete_menus();
  rebuild_practice_boxes();
}

MenuLabel menu_label(const char* marked) {
  MenuLabel label;
  std::string shown;
  for (const char* c = marked; *c != '\0'; ++c) {
    if (*c == '&' && c[1] != '&' && label.letter < 0) {
      label.letter = static_cast<int8_t>(pc_text_of_utf8(shown).size());
      continue;
    }
    if (*c == '&') ++c;  // "&&" is one "&"
    if (*c == '\0') break;
    shown += *c;
  }
  label.label = pc_text_of_utf8(shown);
  if (label.letter < 0) label.letter = 0;
  return label;
}

const MenuTable& complete_menus() {
  static std::string language;
  static std::string labels[MENU_COUNT][MOST_MENU_ITEMS];
  static const char* label_texts[MENU_COUNT][MOST_MENU_ITEMS];
  static int8_t letters[MENU_COUNT][MOST_MENU_ITEMS];
  static std::string titles[MENU_COUNT];
  static const char* title_texts[MENU_COUNT];
  static MenuTable table;
  // Made again only when the language changed: the tap map holds on to it.
  if (table.labels[0] != nullptr && language == text_language()) return table;
  language = text_language();
  std::string taken;  // the Object items' letters so far
  for (int m = 0; m < MENU_COUNT; ++m) {
    for (int i = 0; i < MENU_ITEM_COUNTS[m]; ++i) {
      const MenuLabel label =
          m == OBJECT_MENU ? menu_label(object_menu_label(
                                            solid_title(i),
                                            SOLID_RECORDS[i].face_count, &taken)
                                            .c_str())
                           : menu_label(text(MENU_LABELS[m][i]));
      labels[m][i] = label.label;
      label_texts[m][i] = labels[m][i].c_str();
      letters[m][i] = label.letter;
    }
    table.labels[m] = label_texts[m];
    table.counts[m] = MENU_ITEM_COUNTS[m];
    table.letters[m] = letters[m];
    titles[m] = pc_text_of_utf8(text(MENU_TITLES[m]));
    title_texts[m] = titles[m].c_str();
  }
  table.titles = title_texts;
  return table;
}

void run_complete_main_loop() {
  // The first start asks who plays.
  if (!player_named()) ask_player(DEFAULT_PLAYER);
  for (;;) {
    // Keys pressed during the last command must not choose in the menu.
    flush_keyboard();
    // The bar names the player, or says that results wait to be saved.
    if (unsaved_result_count() > 0)
      show_save_state();
    else
      show_player_on_bar();
    int16_t menu = 0;
    int16_t item = 0;
    if (!run_menu(complete_menus(), &menu, &item)) {
      continue;
    }
    switch (menu) {
      case CONTROL_MENU:
        switch (item) {
          case ITEM_ABOUT:
            show_complete_about_box();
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
          case ITEM_PLAYER:
            ask_player(current_player());
            break;
          case ITEM_LANGUAGE:
            ask_language_and_record();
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
