#include "record/results_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "record/utf8_text.h"
#include "solids/solid_names.h"

namespace arkenta {

namespace {

// A first line that begins so, but is neither of the two known version lines, marks a record of
// another version.
constexpr const char* VERSION_PREFIX = "arkenta results ";

// Reads a line strictly from left to right: every literal, number and name
// must stand exactly where expected, with nothing left over at the end.
class LineReader {
 public:
  // Only a reference is kept, so the line must outlive the reader; a temporary string will not do.
  explicit LineReader(const std::string& line) : line_(line) {}

  bool literal(const char* text) {
    const size_t n = std::strlen(text);
    // Near the end of the line compare takes what is left, so a short line just differs. A miss
    // does not move the position, which lets callers try one literal after another.
    if (line_.compare(at_, n, text) != 0) return false;
    at_ += n;
    return true;
  }
  // Decimal digits only (no sign, no blanks), at most `max`.
  bool number(int64_t max, int64_t* value) {
    // The value is tested after each digit, so a long run of digits cannot overflow it: with max
    // 999, "1000" fails at its fourth digit. Leading zeros are accepted up to ten digits in all. A
    // failure may leave the position moved, so the line must be given up then.
    const size_t start = at_;
    int64_t v = 0;
    while (at_ < line_.size() && line_[at_] >= '0' && line_[at_] <= '9') {
      v = v * 10 + (line_[at_] - '0');
      if (v > max) return false;
      ++at_;
    }
    if (at_ == start || at_ - start > 10) return false;
    *value = v;
    return true;
  }
  // Exactly `digits` digits.
  bool fixed_digits(int digits, int64_t* value) {
    // For two digits "07" gives 7, while "7" and "007" fail.
    const size_t start = at_;
    if (!number(9999999999, value)) return false;
    return static_cast<int>(at_ - start) == digits;
  }
  // The name of one of the rows (solids or levels); *index is its position.
  template <typename Row>
  bool name(const Row* rows, int count, int* index) {
    for (int i = 0; i < count; ++i) {
      const size_t n = std::strlen(rows[i].name);
      // The name must be followed by a blank, a comma or the end of the line; otherwise a name
      // that begins a longer one would match too early.
      if (line_.compare(at_, n, rows[i].name) == 0 &&
          (at_ + n == line_.size() || line_[at_ + n] == ' ' ||
           line_[at_ + n] == ',')) {
        at_ += n;
        *index = i;
        return true;
      }
    }
    return false;
  }
  bool at_end() const { return at_ == line_.size(); }
  // Everything left on the line.
  std::string rest() {
    std::string text = line_.substr(at_);
    at_ = line_.size();
    return text;
  }

 private:
  const std::string& line_;
  size_t at_ = 0;
};

// "YYYY-MM-DD HH:MM" with a plausible month, day, hour and minute.
bool read_when(LineReader& in, char when[17]) {
  int64_t year, month, day, hour, minute;
  if (!in.fixed_digits(4, &year) || !in.literal("-") ||
      !in.fixed_digits(2, &month) || !in.literal("-") ||
      !in.fixed_digits(2, &day) || !in.literal(" ") ||
      !in.fixed_digits(2, &hour) || !in.literal(":") ||
      !in.fixed_digits(2, &minute)) {
    return false;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 ||
      minute > 59) {
    return false;
  }
  // The text is 16 characters and the ending zero, which fills the 17 bytes; the checks above keep
  // each field to its width.
  std::snprintf(when, 17, "%04d-%02d-%02d %02d:%02d", static_cast<int>(year),
                static_cast<int>(month), static_cast<int>(day),
                static_cast<int>(hour), static_cast<int>(minute));
  return true;
}

// "YYYY-MM-DD HH:MM:SS".
bool read_when_with_seconds(LineReader& in, char when[20]) {
  int64_t second;
  if (!read_when(in, when) || !in.literal(":") ||
      !in.fixed_digits(2, &second) || second > 59)
    return false;
  // The colon goes over the ending zero at index 16, and the new zero lands at index 19, the last
  // of the 20 bytes.
  std::snprintf(when + 16, 4, ":%02d", static_cast<int>(second));
  return true;
}

// The player that ends a version 2 line: ", player NAME".
bool read_player(LineReader& in, std::string* player) {
  // The name takes the whole rest of the line, so it may contain commas, and nothing can be
  // written after it.
  if (!in.literal(", player ")) return false;
  *player = in.rest();
  return valid_player_name(*player);
}

// "161.4": whole seconds, a point, one digit of tenths.
bool read_tenths(LineReader& in, int32_t* tenths) {
  // "161.4" becomes 1614. The largest value, 99999999.9, becomes 999999999 and still fits in 32
  // bits.
  int64_t seconds, tenth;
  if (!in.number(99999999, &seconds) || !in.literal(".") ||
      !in.fixed_digits(1, &tenth)) {
    return false;
  }
  *tenths = static_cast<int32_t>(seconds * 10 + tenth);
  return true;
}

// The end of a quiz or practice line: nothing more, or (version 2) the
// player.
bool read_line_end(LineReader& in, int version, Result* r) {
  // In version 1 a player at the end makes the line unreadable. In version 2 a line without one is
  // accepted and the result keeps the name it was created with.
  if (version == 1 || in.at_end()) return in.at_end();
  return read_player(in, &r->player);
}

bool parse_quiz(LineReader& in, int version, Result* r) {
  int64_t level, right, asked;
  // The bounds make the later casts to 16 bits lossless and refuse lines that contradict
  // themselves, such as "11 of 10 right" or a quiz with nothing asked.
  if (!in.number(QUIZ_LEVELS, &level) || level < 1 || !in.literal(", ") ||
      !in.number(999, &right) || !in.literal(" of ") ||
      !in.number(999, &asked) || asked < 1 || right > asked ||
      !in.literal(" right, ") || !read_tenths(in, &r->thinking_tenths) ||
      !in.literal(" s, ") || !read_when(in, r->when) ||
      !read_line_end(in, version, r)) {
    return false;
  }
  r->kind = RESULT_QUIZ;
  r->quiz_level = static_cast<int16_t>(level);
  r->right = static_cast<int16_t>(right);
  r->asked = static_cast<int16_t>(asked);
  return true;
}

bool parse_practice(LineReader& in, int version, Result* r) {
  int type, level;
  int64_t answered, first;
  constexpr int64_t MAX_COUNT = 99999999;
  // Solids and levels are stored by name and looked up in the same tables format_result writes
  // from. Renaming a row there makes lines already stored under the old name unreadable.
  if (!in.name(SOLIDS, SOLID_COUNT, &type) || !in.literal(" ") ||
      !in.name(LEVELS, LEVEL_NAME_COUNT, &level) || !in.literal(", ") ||
      !in.number(MAX_COUNT, &answered) || answered < 1 ||
      !in.literal(" answered, ") || !in.number(MAX_COUNT, &first) ||
      first > answered || !in.literal(" right at first try, ") ||
      !read_when(in, r->when) || !read_line_end(in, version, r)) {
    return false;
  }
  r->kind = RESULT_PRACTICE;
  r->object_type = static_cast<int16_t>(type);
  r->level = static_cast<int16_t>(level);
  r->answered = static_cast<int32_t>(answered);
  r->right_first_try = static_cast<int32_t>(first);
  return true;
}

// "answer 2026-12-23 19:50:12, cube, easy, question 12, chose B, wrong,
// 4.5 s, practice, player Anna" (after "answer ").
bool parse_answer(LineReader& in, Result* r) {
  int type, level;
  int64_t question;
  if (!read_when_with_seconds(in, r->when) || !in.literal(", ") ||
      !in.name(SOLIDS, SOLID_COUNT, &type) || !in.literal(", ") ||
      !in.name(LEVELS, LEVEL_NAME_COUNT, &level) ||
      !in.literal(", question ") || !in.number(50, &question) || question < 1 ||
      !in.literal(", chose "))
    return false;
  if (in.literal("A"))
    r->chosen = 0;
  else if (in.literal("B"))
    r->chosen = 1;
  else if (in.literal("C"))
    r->chosen = 2;
  else
    return false;
  // When this fails the position has not moved, so ", wrong, " is tried at the same place.
  const bool right = in.literal(", right, ");
  if (!right && !in.literal(", wrong, ")) return false;
  // Choice 0, written A, is the right one. A line with "chose B, right" or "chose A, wrong"
  // contradicts itself and is refused.
  if (right != (r->chosen == 0)) return false;
  if (!read_tenths(in, &r->answer_tenths) || !in.literal(" s, ")) return false;
  if (in.literal("practice"))
    r->answered_in = RESULT_PRACTICE;
  else if (in.literal("quiz"))
    r->answered_in = RESULT_QUIZ;
  else
    return false;
  if (!read_player(in, &r->player)) return false;
  r->kind = RESULT_ANSWER;
  r->object_type = static_cast<int16_t>(type);
  r->level = static_cast<int16_t>(level);
  // Questions are written from 1 and held from 0: "question 12" becomes 11, and format_result adds
  // the 1 again.
  r->question = static_cast<int16_t>(question - 1);
  return true;
}

// "de, player Anna" (after "language "): a code of letters, digits and
// "_", starting with a letter, at most 16 characters.
bool parse_language(LineReader& in, Result* r) {
  const std::string rest = in.rest();
  const size_t comma = rest.find(", player ");
  if (comma == std::string::npos || comma == 0 || comma > 16) return false;
  const std::string code = rest.substr(0, comma);
  const auto letter = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  };
  if (!letter(code[0])) return false;
  for (char c : code)
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
  r->player = rest.substr(comma + std::strlen(", player "));
  if (!valid_player_name(r->player)) return false;
  r->kind = RESULT_LANGUAGE;
  r->language = code;
  return true;
}

// The lines of a record text from `start` on, each read as a result of the
// version; a line may end in LF, CR LF or CR alone. A last line without its
// end was cut short (by a crash while it was added): it is left out, since
// what is left of it may read as another result ("player An" of "player
// Ann").
void parse_lines(std::string_view text, int version, ParsedRecord* parsed,
                 size_t start) {
  std::string line;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      parsed->damaged = true;
      parsed->torn_last_line = true;
      return;
    }
    line.assign(text, start, end - start);
    if (text[end] == '\r') {
      parsed->other_line_ends = true;
      if (end + 1 < text.size() && text[end + 1] == '\n') ++end;
    }
    start = end + 1;
    Result result;
    if (parse_result(line, &result, version)) {
      parsed->results.push_back(std::move(result));
    } else {
      parsed->damaged = true;
      ++parsed->unreadable_lines;
    }
  }
}

// --- The record of this run ------------------------------------------------

RecordStorage* storage = nullptr;
// Every result known, oldest first: the stored ones as last read from the
// storage (or written to it), then this run's that are not stored yet.
std::vector<Result> all_results;
size_t saved_count = 0;
// The stored text as last read or written: its size, and what a save must
// do with it before lines can be added (keep a version 1 text, keep a
// damaged one aside), or whether they can be added to it as it is (a
// version 2 text with LF line ends, each line whole).
size_t stored_bytes = 0;
bool stored_appendable = false;
bool stored_version_1 = false;
bool stored_damaged = false;
// Each player's name folded, and its spelling first met: "ben" is Ben's.
std::map<std::string, std::string> first_spelling;
bool damage_seen = false;
bool damage_told = false;
bool archive_told = false;
std::string failure_told;  // the reason of the last failed save told
std::string kept_as;
std::string upgraded_from;
std::string player = DEFAULT_PLAYER;
bool named = false;

// Who plays: the last player line of the results known. Only those from
// `from` on are looked at: the player stays as it was if none is there.
void find_player(size_t from = 0) {
  for (size_t i = all_results.size(); i-- > from;)
    if (all_results[i].kind == RESULT_PLAYER) {
      player = all_results[i].player;
      named = true;
      return;
    }
}

// The result's player under the spelling first met.
void use_first_spelling(Result* r) {
  const auto [at, added] =
      first_spelling.emplace(fold_case(r->player), r->player);
  if (!added) r->player = at->second;
}

// The stored results are now `results` (read again in full).
void replace_stored(std::vector<Result> results) {
  std::vector<Result> unsaved(all_results.begin() + saved_count,
                              all_results.end());
  first_spelling.clear();
  all_results = std::move(results);
  saved_count = all_results.size();
  all_results.insert(all_results.end(), unsaved.begin(), unsaved.end());
  for (Result& r : all_results) use_first_spelling(&r);
  find_player();
}

// Results another program stored after those known: they go before this
// run's unsaved ones.
void add_stored(std::vector<Result> added) {
  for (Result& r : added) use_first_spelling(&r);
  all_results.insert(all_results.begin() + saved_count, added.begin(),
                     added.end());
  saved_count += added.size();
  for (size_t i = saved_count; i < all_results.size(); ++i)
    use_first_spelling(&all_results[i]);
  find_player(saved_count - added.size());
}

// Once per run, one line on stderr.
void tell_damage(ReadStatus status, const ParsedRecord& parsed) {
  // Set before the early return: the message appears once, but the flag is set each time.
  damage_seen = true;
  if (damage_told) return;
  damage_told = true;
  const std::string where = storage->location();
  if (status == READ_FAILED) {
    std::fprintf(stderr,
                 "arkenta: cannot read the record of results %s; no result "
                 "will be saved over it\n",
                 where.c_str());
  } else {
    std::fprintf(stderr,
                 "arkenta: the record of results %s is damaged (%s); its "
                 "readable results are used and the file is kept aside before "
                 "anything is saved\n",
                 where.c_str(), describe_damage(parsed).c_str());
  }
}

// Reads the whole stored text. False when it could not be read at all.
bool read_stored(ParsedRecord* parsed) {
  std::string text;
  const ReadStatus status = storage->read_all(&text);
  if (status == READ_FAILED) {
    tell_damage(status, ParsedRecord{});
    stored_appendable = false;
    return false;
  }
  *parsed = status == READ_OK ? parse_record(text) : ParsedRecord{};
  if (parsed->damaged) tell_damage(status, *parsed);
  stored_bytes = text.size();
  stored_version_1 = parsed->version == 1 && !parsed->damaged;
  stored_damaged = parsed->damaged;
  stored_appendable = status == READ_OK && parsed->version == 2 &&
                      !parsed->damaged && !parsed->other_line_ends &&
                      text.back() == '\n';
  return true;
}

// What other programs added to the stored text since it was last read or
// written, when that is all that changed and they are whole lines: their
// results, and true. False when the whole text must be read again.
bool read_added_results(std::vector<Result>* added) {
  if (!stored_appendable) return false;
  std::string bytes;
  if (!storage->read_added(&bytes)) return false;
  if (bytes.empty()) return true;
  if (bytes.back() != '\n' || stored_bytes + bytes.size() > RECORD_MAX_BYTES)
    return false;
  ParsedRecord parsed;
  parse_lines(bytes, 2, &parsed, 0);
  if (parsed.damaged || parsed.other_line_ends) return false;
  stored_bytes += bytes.size();
  *added = std::move(parsed.results);
  return true;
}

// One line on stderr when a save fails, unless the save before failed for
// the same reason (a line for each answer would say nothing new).
void tell_save_failed(const std::string& why) {
  if (why == failure_told) return;
  failure_told = why;
  const size_t unsaved = all_results.size() - saved_count;
  std::fprintf(stderr,
               "arkenta: cannot save the record of results (%s); %d %s kept "
               "to be saved again\n",
               why.c_str(), static_cast<int>(unsaved),
               unsaved == 1 ? "result is" : "results are");
}

// The results to store, newest last, within the read limit: when they would
// not fit, the oldest go to an archive first (told once per run), except
// each player's latest player line and language line, which stay first in
// the record so that they go on naming who plays and in which language.
// False if that archive could not be stored.
bool fit_within_limit(std::vector<Result>* merged, std::string* text) {
  *text = format_record(*merged);
  if (text->size() <= RECORD_MAX_BYTES) return true;
  size_t kept_bytes = std::strlen(RECORD_VERSION_LINE) + 1;
  // The players' lines take at most half of what is kept (a record of a
  // great many players keeps its newest players' lines).
  std::vector<bool> latest(merged->size(), false);
  std::set<std::string> players;
  for (size_t i = merged->size(); i-- > 0;) {
    const Result& r = (*merged)[i];
    if ((r.kind != RESULT_PLAYER && r.kind != RESULT_LANGUAGE) ||
        !players.insert(std::to_string(r.kind) + fold_case(r.player)).second)
      continue;
    const size_t line = format_result(r).size() + 1;
    if (kept_bytes + line > RECORD_KEEP_BYTES / 2) continue;
    kept_bytes += line;
    latest[i] = true;
  }
  size_t first_kept = merged->size();
  while (first_kept > 0) {
    if (!latest[first_kept - 1]) {
      const size_t line = format_result((*merged)[first_kept - 1]).size() + 1;
      if (kept_bytes + line > RECORD_KEEP_BYTES) break;
      kept_bytes += line;
    }
    --first_kept;
  }
  const std::vector<Result> oldest(merged->begin(),
                                   merged->begin() + first_kept);
  std::string archived_as;
  if (!storage->archive(format_record(oldest), &archived_as)) return false;
  std::vector<Result> kept;
  for (size_t i = 0; i < first_kept; ++i)
    if (latest[i]) kept.push_back((*merged)[i]);
  kept.insert(kept.end(), merged->begin() + first_kept, merged->end());
  *merged = std::move(kept);
  *text = format_record(*merged);
  if (!archive_told) {
    archive_told = true;
    std::fprintf(stderr,
                 "arkenta: the record of results %s reached its limit of %zu "
                 "bytes; its %zu oldest results were moved to %s\n",
                 storage->location().c_str(), RECORD_MAX_BYTES, oldest.size(),
                 archived_as.c_str());
  }
  return true;
}

// Stores this run's unsaved results after the stored ones known: added as
// lines when the stored text takes them as it is, else the whole text
// written again (a version 1 text kept first, a damaged one kept aside, the
// oldest results archived past the limit). False, with *why, if not.
bool store_unsaved(std::string* why) {
  std::string lines;
  for (size_t i = saved_count; i < all_results.size(); ++i) {
    lines += format_result(all_results[i]);
    lines += '\n';
  }
  if (stored_appendable && stored_bytes + lines.size() <= RECORD_MAX_BYTES) {
    if (!storage->append(lines)) {
      *why = storage->failure();
      // A part of the lines may be there: read it all again next time.
      stored_appendable = false;
      return false;
    }
    stored_bytes += lines.size();
    saved_count = all_results.size();
    return true;
  }
  // What could not be read is never written over: it goes aside first.
  std::vector<Result> merged = all_results;
  std::string text;
  if ((stored_version_1 && !storage->keep_old_version(&upgraded_from)) ||
      (stored_damaged && !storage->keep_aside(&kept_as)) ||
      !fit_within_limit(&merged, &text) || !storage->replace_all(text)) {
    *why = storage->failure();
    return false;
  }
  all_results = std::move(merged);
  saved_count = all_results.size();
  stored_bytes = text.size();
  stored_appendable = true;
  stored_version_1 = false;
  stored_damaged = false;
  find_player();
  return true;
}

}  // namespace

std::string format_result(const Result& r) {
  char line[200];
  switch (r.kind) {
    case RESULT_QUIZ:
      std::snprintf(line, sizeof line,
                    "quiz level %d, %d of %d right, %d.%d s, %s", r.quiz_level,
                    r.right, r.asked, r.thinking_tenths / 10,
                    r.thinking_tenths % 10, r.when);
      break;
    case RESULT_PRACTICE:
      std::snprintf(line, sizeof line,
                    "practice %s %s, %d answered, %d right at first try, %s",
                    SOLIDS[r.object_type].name, LEVELS[r.level].name,
                    r.answered, r.right_first_try, r.when);
      break;
    case RESULT_ANSWER:
      std::snprintf(line, sizeof line,
                    "answer %s, %s, %s, question %d, chose %c, %s, %d.%d s, %s",
                    r.when, SOLIDS[r.object_type].name, LEVELS[r.level].name,
                    r.question + 1, "ABC"[r.chosen % 3],
                    r.chosen == 0 ? "right" : "wrong", r.answer_tenths / 10,
                    r.answer_tenths % 10,
                    r.answered_in == RESULT_QUIZ ? "quiz" : "practice");
      break;
    case RESULT_PLAYER:
      return "player " + r.player;
    case RESULT_LANGUAGE:
      return "language " + r.language + ", player " + r.player;
  }
  return std::string(line) + ", player " + r.player;
}

std::string format_record(const std::vector<Result>& results) {
  // The newest version is written whatever was read, so the first save turns a version 1 record
  // into version 2.
  std::string text = RECORD_VERSION_LINE;
  text += '\n';
  for (const Result& r : results) {
    text += format_result(r);
    text += '\n';
  }
  return text;
}

bool parse_result(const std::string& line, Result* result, int version) {
  LineReader in(line);
  Result r;
  if (in.literal("quiz level ")) {
    if (!parse_quiz(in, version, &r)) return false;
  } else if (in.literal("practice ")) {
    if (!parse_practice(in, version, &r)) return false;
  } else if (version >= 2 && in.literal("answer ")) {
    if (!parse_answer(in, &r)) return false;
  } else if (version >= 2 && in.literal("language ")) {
    if (!parse_language(in, &r)) return false;
  } else if (version >= 2 && in.literal("player ")) {
    r.kind = RESULT_PLAYER;
    r.player = in.rest();
    if (!valid_player_name(r.player)) return false;
  } else {
    return false;
  }
  *result = r;
  return true;
}

ParsedRecord parse_record(const std::string& whole) {
  ParsedRecord parsed;
  std::string_view text = whole;
  if (text.size() > RECORD_MAX_BYTES) {
    text = text.substr(0, RECORD_MAX_BYTES);
    parsed.damaged = true;
    parsed.too_long = true;
  }
  if (text.empty()) return parsed;
  // The version line, which may be all there is.
  size_t end = text.find_first_of("\r\n");
  if (end == std::string::npos) end = text.size();
  const std::string_view first = text.substr(0, end);
  if (first == RECORD_VERSION_LINE || first == RECORD_VERSION_1_LINE) {
    parsed.version = first == RECORD_VERSION_LINE ? 2 : 1;
    if (end < text.size() && text[end] == '\r') {
      parsed.other_line_ends = true;
      if (end + 1 < text.size() && text[end + 1] == '\n') ++end;
    }
    parse_lines(text, parsed.version, &parsed, end + 1);
    return parsed;
  }
  parsed.damaged = true;
  parsed.first_line = excerpt_for_message(first);
  // Another version's lines may mean something else: none is read.
  if (first.substr(0, std::strlen(VERSION_PREFIX)) == VERSION_PREFIX) {
    parsed.foreign_version = true;
    parsed.unreadable_lines =
        static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return parsed;
  }
  // Without a version line, lines are read as the newest version's.
  parsed.no_version_line = true;
  parse_lines(text, 2, &parsed, 0);
  return parsed;
}

std::string describe_damage(const ParsedRecord& parsed) {
  std::vector<std::string> parts;
  if (parsed.foreign_version) {
    parts.push_back("it is of another version (\"" + parsed.first_line + "\")");
  } else if (parsed.no_version_line) {
    parts.push_back("its first line is not \"" +
                    std::string(RECORD_VERSION_LINE) + "\" but \"" +
                    parsed.first_line + "\"");
  }
  if (parsed.too_long)
    parts.push_back("it is longer than " + std::to_string(RECORD_MAX_BYTES) +
                    " bytes");
  if (parsed.unreadable_lines > 0)
    parts.push_back(std::to_string(parsed.unreadable_lines) +
                    (parsed.unreadable_lines == 1 ? " unreadable line"
                                                  : " unreadable lines"));
  if (parsed.torn_last_line) parts.push_back("its last line is cut short");
  if (parts.empty()) return "it cannot be read";
  std::string text = parts[0];
  for (size_t i = 1; i < parts.size(); ++i)
    text += (i + 1 == parts.size() ? " and " : ", ") + parts[i];
  return text;
}

bool valid_player_name(const std::string& name) {
  const int length = utf8_length(name);
  if (length < 1 || length > PLAYER_NAME_CHARS) return false;
  // No control character of either set (C0 and DEL; C1, U+0080-U+009F, is
  // C2 80-C2 9F in UTF-8).
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F) return false;
    if (c == 0xC2 && static_cast<unsigned char>(name[i + 1]) < 0xA0)
      return false;
  }
  // Blanks only, or blanks at either end, would not read back the same.
  return name.front() != ' ' && name.back() != ' ';
}

bool better_quiz_result(const Result& a, const Result& b) {
  // More right answers win, and equal counts go to the shorter thinking time: 9 right in 200.0 s
  // beats 8 right in 50.0 s. Equal results give false both ways, as a sort needs.
  if (a.right != b.right) return a.right > b.right;
  return a.thinking_tenths < b.thinking_tenths;
}

bool RecordStorage::append(const std::string& lines) {
  std::string text;
  if (read_all(&text) != READ_OK) {
    if (failure_.empty()) failure_ = location() + " could not be read";
    return false;
  }
  if (!text.empty() && text.back() != '\n') text += '\n';
  return replace_all(text + lines);
}

bool RecordStorage::read_added(std::string*) { return false; }

bool RecordStorage::archive(const std::string&, std::string*) {
  // For storages that do not override archive. The false makes fit_within_limit fail, so a record
  // over the limit is left as it is and its new results stay unsaved.
  failure_ = location() + " has no room for an archive";
  return false;
}

void install_record_storage(RecordStorage* s) {
  storage = s;
  stored_appendable = false;
}
RecordStorage* installed_record_storage() { return storage; }

void read_record() {
  if (storage != nullptr) {
    std::vector<Result> added;
    ParsedRecord parsed;
    if (read_added_results(&added))
      add_stored(std::move(added));
    else if (read_stored(&parsed))
      replace_stored(std::move(parsed.results));
  }
}

void add_result(const Result& result) {
  all_results.push_back(result);
  use_first_spelling(&all_results.back());
  find_player(all_results.size() - 1);
}

bool save_record() {
  if (saved_count == all_results.size()) return true;
  if (storage == nullptr) return false;
  if (!storage->begin_update()) {
    tell_save_failed(storage->failure());
    return false;
  }
  std::string why;
  std::vector<Result> added;
  ParsedRecord parsed;
  bool saved = false;
  if (read_added_results(&added)) {
    add_stored(std::move(added));
    saved = store_unsaved(&why);
  } else if (!read_stored(&parsed)) {
    why = storage->location() + " cannot be read";
  } else {
    replace_stored(std::move(parsed.results));
    saved = store_unsaved(&why);
  }
  storage->end_update();
  if (saved)
    failure_told.clear();
  else
    tell_save_failed(why);
  return saved;
}

int unsaved_result_count() {
  return static_cast<int>(all_results.size() - saved_count);
}

// A reference to the joined list, which is rebuilt by each read, add and save; do not hold
// iterators or elements of it across those calls.
const std::vector<Result>& known_results() { return all_results; }
bool record_damaged() { return damage_seen; }
const std::string& record_kept_as() { return kept_as; }

const std::string& current_player() { return player; }

void choose_player(const std::string& name) {
  // The choice is stored as a result of its own, which is how it survives to the next run. The
  // name is not checked here: callers must test it with valid_player_name, or the line written
  // will not be read back.
  Result r;
  r.kind = RESULT_PLAYER;
  r.player = name;
  add_result(r);
}

std::string player_language() {
  for (size_t i = all_results.size(); i-- > 0;)
    if (all_results[i].kind == RESULT_LANGUAGE &&
        same_player(all_results[i].player, player))
      return all_results[i].language;
  return "";
}

void choose_language(const std::string& code) {
  Result r;
  r.kind = RESULT_LANGUAGE;
  r.player = player;
  r.language = code;
  add_result(r);
}

std::vector<std::string> known_players() {
  std::vector<std::string> players;
  std::set<std::string> seen;
  for (const Result& r : all_results)
    if (seen.insert(r.player).second) players.push_back(r.player);
  return players;
}

bool same_player(const std::string& a, const std::string& b) {
  return fold_case(a) == fold_case(b);
}

bool player_named() { return named; }
const std::string& record_upgraded_from() { return upgraded_from; }

void reset_record() {
  player = DEFAULT_PLAYER;
  named = false;
  upgraded_from.clear();
  all_results.clear();
  saved_count = 0;
  stored_bytes = 0;
  stored_appendable = false;
  stored_version_1 = false;
  stored_damaged = false;
  first_spelling.clear();
  damage_seen = false;
  damage_told = false;
  archive_told = false;
  failure_told.clear();
  kept_as.clear();
}

}  // namespace arkenta
