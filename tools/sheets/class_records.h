// The record files of a class's players, read for the class report with the
// program's own parser, and what the report shows of each player.
#pragma once

#include <string>
#include <vector>

#include "quiz/suited_questions.h"
#include "record/results_record.h"
#include "solids/solid_names.h"

namespace arkenta::sheets {

// One asking of a question of the bank: the question shown once, with its
// first answer and, in practice after a wrong one, the second try that
// belongs to it. Records of version 1 hold none (they keep totals per
// practice session); version 2 keeps one line per answer, and the report's
// list of the questions most often missed comes from them.
struct QuestionAsking {
  int type = 0, level = 0, question = 0;  // bank indexes from 0
  bool right_first = false;               // right at the first answer
  bool second_try = false;                // answered a second time
};

struct PlayerRecord {
  std::string file;  // as given, for messages
  std::string name;
  std::vector<Result> results;
  std::vector<QuestionAsking> askings;
};

// Reads one record file: its players, each with their own results (a
// version 2 record may keep several players apart; a version 1 record is
// one player's). False, with the reason in one line ("is a folder, not a
// record file"), when it is no regular file, is larger than a record can
// be, holds binary bytes, is not a record of results or is damaged.
bool read_player_records(const std::string& path,
                         std::vector<PlayerRecord>* players, std::string* why);

// The name a record's results go by when it names no player (a version 1
// record, or only the default "Player"): the file's name without its folder
// and its ".txt".
std::string player_name(const std::string& path);

// What the report's row of one player (or the totals of the class) shows.
struct PlayerSummary {
  long long answers = 0;  // practice questions answered, quiz questions asked
  // Practice per solid and level: answered, and right at the first try.
  long long answered[SOLID_COUNT][LEVEL_NAME_COUNT] = {};
  long long right_first[SOLID_COUNT][LEVEL_NAME_COUNT] = {};
  // The best quiz at each quiz level (asked == 0: none taken).
  Result best_quiz[QUIZ_LEVELS] = {};
  int quizzes = 0;
  std::string last_answer;  // "YYYY-MM-DD HH:MM", empty for none
};
PlayerSummary summarise(const std::vector<Result>& results);

// The askings of a player's answer lines, in their order: an answer in
// practice straight after a wrong first answer to the same question is its
// second try; every other answer is a new asking.
std::vector<QuestionAsking> askings_of(const std::vector<Result>& answers);

// The questions most often missed (wrong at the first answer) across the
// players, most missed first (then by solid, level, question), at most
// `most`; asked counts the askings.
struct MissedQuestion {
  int type = 0, level = 0, question = 0;
  int missed = 0, asked = 0;
};
std::vector<MissedQuestion> most_missed(
    const std::vector<PlayerRecord>& players, size_t most);

// Each player's skill on each solid after each of their first answers, as
// the program rates them: the class's askings replayed one player after the
// other in turn, so that the questions' difficulties learn from all of them
// as in a class practising side by side.
std::vector<std::vector<SkillPoint>> skill_histories(
    const std::vector<PlayerRecord>& players);

}  // namespace arkenta::sheets
