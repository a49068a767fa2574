/*
 * Reads players' record files and works out the figures a class report needs from them.
 * read_player_records checks a file, splits its results by player and has askings_of turn each
 * player's answers into askings, one per question put. summarise works on the plain results of one
 * player, while most_missed and skill_histories go through the askings of all players given, so
 * those must be filled in first. Nothing is kept between calls; a file that can't be used is
 * reported as a translated reason.
 */
#include "class_records.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <tuple>

#include "files/file_reader.h"
#include "printable_text.h"
#include "record/utf8_text.h"
#include "texts/text_catalog.h"

namespace arkenta::sheets {

namespace {

// Why a file that is no regular file is left out, by what the reader found
// it to be.
std::string not_a_record_file(const std::string& kind) {
  // The kinds are compared letter by letter with the reader's wording, so the two must change
  // together; a kind not listed gets the general sentence at the end.
  if (kind == "a folder")
    return arkenta::text("it is a folder, not a record file");
  if (kind == "a pipe") return arkenta::text("it is a pipe, not a record file");
  if (kind == "a socket")
    return arkenta::text("it is a socket, not a record file");
  if (kind == "a device")
    return arkenta::text("it is a device, not a record file");
  return arkenta::text("it is no regular file, not a record file");
}

std::string cannot_be_read(int error) {
  return fill_text(arkenta::text("it cannot be read: {reason}"),
                   {{"reason", std::strerror(error)}});
}

// The limit is shown in whole megabytes, rounded down by the integer division.
std::string too_large() {
  return fill_text(
      arkenta::text("it is larger than a record of results can "
                    "be ({megabytes} MB)"),
      {{"megabytes", std::to_string(RECORD_MAX_BYTES / (1024 * 1024))}});
}

}  // namespace

// The last part of the path without ".txt": "class/anna.txt" and "class/anna/" both give "anna". A
// file called just ".txt" keeps its name, as nothing would be left of it.
std::string player_name(const std::string& path) {
  std::string name = path;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  const size_t slash = name.rfind('/');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0)
    name.resize(name.size() - 4);
  return name;
}

// On failure returns false with the reason in *why and leaves *players as it was. On success the
// old contents are replaced and there is at least one player.
bool read_player_records(const std::string& path,
                         std::vector<PlayerRecord>* players, std::string* why) {
  std::string text;
  ReadFailure failure;
  // Asks for one byte more than is allowed, so that a file exactly at the limit can be told from a
  // larger one by the size of the text.
  if (!read_regular_file(path, RECORD_MAX_BYTES + 1, &text, &failure)) {
    *why = failure.kind != nullptr ? not_a_record_file(failure.kind)
                                   : cannot_be_read(failure.number);
    return false;
  }
  if (text.size() > RECORD_MAX_BYTES) {
    *why = too_large();
    return false;
  }
  if (text.find('\0') != std::string::npos) {
    *why = arkenta::text("it holds binary bytes, not a record of results");
    return false;
  }
  // Only the start of the version line is compared, so that a record of another version gets past
  // this test and is named as such below.
  if (text.rfind("arkenta results ", 0) != 0) {
    *why = fill_text(arkenta::text("it is not a record of results (its first "
                                   "line is not \"{line}\")"),
                     {{"line", RECORD_VERSION_LINE}});
    return false;
  }
  const ParsedRecord parsed = parse_record(text);
  // Tested before the damage, so that a record which is both is reported by its version, the more
  // useful reason.
  if (parsed.foreign_version) {
    *why = fill_text(
        arkenta::text("it is a record of another version than this tool "
                      "reads (\"{line}\")"),
        {{"line", excerpt_for_message(std::string_view(text).substr(
                      0, text.find_first_of("\r\n")))}});
    return false;
  }
  if (parsed.damaged) {
    *why = fill_text(arkenta::text("it is damaged: {damage}"),
                     {{"damage", describe_damage(parsed)}});
    return false;
  }
  // Each player's results, in the order the players first appear; results
  // of no named player go by the file's name.
  players->clear();
  // Maps a name to its position in *players rather than to a pointer, because push_back may move
  // the elements. The positions also keep the order of first appearance, which the sorted map
  // alone would lose.
  std::map<std::string, size_t> index;
  for (const Result& r : parsed.results) {
    // Who played and in which language: no result of theirs.
    if (r.kind == RESULT_PLAYER || r.kind == RESULT_LANGUAGE) continue;
    // In anna.txt, results of the default player and those of a player named "anna" end up
    // together under "anna".
    const std::string name =
        r.player == DEFAULT_PLAYER ? player_name(path) : r.player;
    auto [at, added] = index.emplace(name, players->size());
    if (added) {
      PlayerRecord player;
      player.file = path;
      player.name = name;
      players->push_back(player);
    }
    (*players)[at->second].results.push_back(r);
  }
  // Done only after the results are split by player: askings_of pairs neighbouring answers, and
  // another player's answer in between would break a pair.
  for (PlayerRecord& player : *players)
    player.askings = askings_of(player.results);
  // A record without results still yields one player, named after the file, so that the file
  // doesn't vanish from the report.
  if (players->empty()) {
    PlayerRecord player;
    player.file = path;
    player.name = player_name(path);
    players->push_back(player);
  }
  return true;
}

// The totals come from the quiz and practice lines. Single answer lines add nothing to them and
// count only towards the time of the last answer.
PlayerSummary summarise(const std::vector<Result>& results) {
  PlayerSummary s;
  for (const Result& r : results) {
    if (r.kind == RESULT_QUIZ) {
      s.answers += r.asked;
      ++s.quizzes;
      // Quiz levels count from 1, the table from 0. A best result with nothing asked marks a level
      // with no quiz so far, so the first one is taken without comparing.
      Result& best = s.best_quiz[r.quiz_level - 1];
      if (best.asked == 0 || better_quiz_result(r, best)) best = r;
    } else if (r.kind == RESULT_PRACTICE) {
      s.answers += r.answered;
      s.answered[r.object_type][r.level] += r.answered;
      s.right_first[r.object_type][r.level] += r.right_first_try;
    } else if (r.kind != RESULT_ANSWER) {
      continue;  // a player line
    }
    // The minute of the last answer (an answer line also has its seconds).
    const std::string when(r.when, std::min<size_t>(std::strlen(r.when), 16));
    // Compared as text, which gives the later time only while r.when is written with the largest
    // unit first and in fixed widths.
    if (s.last_answer < when) s.last_answer = when;
  }
  return s;
}

// Joins a wrong practice answer and the next answer, if that is in practice and to the same
// question, into one asking. Wrong then right on question 5 gives a single asking with right_first
// false and second_try true; a third answer to it would start a new asking. Lines of other kinds
// in between are skipped and don't break the pair.
std::vector<QuestionAsking> askings_of(const std::vector<Result>& answers) {
  std::vector<QuestionAsking> askings;
  const Result* first = nullptr;  // the last first answer, while it may
                                  // still have a second try
  for (const Result& r : answers) {
    if (r.kind != RESULT_ANSWER) continue;
    if (first != nullptr && r.answered_in == RESULT_PRACTICE &&
        r.object_type == first->object_type && r.level == first->level &&
        r.question == first->question) {
      // The last asking is the one that belongs to first, since first is set anew after each push.
      askings.back().second_try = true;
      first = nullptr;
      continue;
    }
    askings.push_back({r.object_type, r.level, r.question, r.chosen == 0});
    // Only a wrong first answer in practice has a second try.
    first = r.answered_in == RESULT_PRACTICE && r.chosen != 0 ? &r : nullptr;
  }
  return askings;
}

// Adds up the askings of all players per question and returns at most the given number, the most
// often missed first. Questions nobody missed are left out, so the list may be shorter or empty.
std::vector<MissedQuestion> most_missed(
    const std::vector<PlayerRecord>& players, size_t most) {
  std::map<std::tuple<int, int, int>, MissedQuestion> counted;
  for (const PlayerRecord& player : players)
    for (const QuestionAsking& a : player.askings) {
      MissedQuestion& m = counted[{a.type, a.level, a.question}];
      m.type = a.type, m.level = a.level, m.question = a.question;
      ++m.asked;
      if (!a.right_first) ++m.missed;
    }
  std::vector<MissedQuestion> missed;
  for (const auto& [key, m] : counted)
    if (m.missed > 0) missed.push_back(m);
  // The map hands the questions over by type, level and number, and the stable sort keeps that
  // order among equal counts, so the result doesn't depend on the order of the players.
  std::stable_sort(missed.begin(), missed.end(),
                   [](const MissedQuestion& a, const MissedQuestion& b) {
                     return a.missed > b.missed;
                   });
  if (missed.size() > most) missed.resize(most);
  return missed;
}

// Gives each player one point per asking, holding the skill in every solid after that answer. All
// are rated in one model, taking turns: with 3 and 1 askings the order is first player, second
// player, then the first player twice more.
std::vector<std::vector<SkillPoint>> skill_histories(
    const std::vector<PlayerRecord>& players) {
  SkillModel model;
  start_skill_model(&model);
  std::vector<std::vector<SkillPoint>> histories(players.size());
  for (size_t turn = 0;; ++turn) {
    bool any = false;
    for (size_t p = 0; p < players.size(); ++p) {
      // A player who has run out of askings sits out while the others go on.
      if (turn >= players[p].askings.size()) continue;
      any = true;
      const QuestionAsking& a = players[p].askings[turn];
      const int32_t player = static_cast<int32_t>(p);
      rate_answer(&model, {player, static_cast<int16_t>(a.type),
                           static_cast<int16_t>(a.level),
                           static_cast<int16_t>(a.question), a.right_first});
      // Read after rate_answer, so the point already includes this answer.
      SkillPoint point;
      for (int16_t t = 0; t < OBJECT_TYPE_COUNT; ++t)
        point.skill[t] = solid_skill(model, player, t);
      histories[p].push_back(point);
    }
    // A round in which nobody had an asking left ends the loop; without players that is the first
    // one.
    if (!any) break;
  }
  return histories;
}

}  // namespace arkenta::sheets
