#include "record/results_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "solids/solid_names.h"

namespace arkenta {

namespace {

constexpr const char* VERSION_PREFIX = "arkenta results ";

// Reads a line strictly from left to right: every literal, number and name
// must stand exactly where expected, with nothing left over at the end.
class LineReader {
 public:
  explicit LineReader(const std::string& line) : line_(line) {}

  bool literal(const char* text) {
    const size_t n = std::strlen(text);
    if (line_.compare(at_, n, text) != 0) return false;
    at_ += n;
    return true;
  }
  // Decimal digits only (no sign, no blanks), at most `max`.
  bool number(int64_t max, int64_t* value) {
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
    const size_t start = at_;
    if (!number(9999999999, value)) return false;
    return static_cast<int>(at_ - start) == digits;
  }
  // The name of one of the rows (solids or levels); *index is its position.
  template <typename Row>
  bool name(const Row* rows, int count, int* index) {
    for (int i = 0; i < count; ++i) {
      const size_t n = std::strlen(rows[i].name);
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
  std::snprintf(when + 16, 4, ":%02d", static_cast<int>(second));
  return true;
}

// The player that ends a version 2 line: ", player NAME".
bool read_player(LineReader& in, std::string* player) {
  if (!in.literal(", player ")) return false;
  *player = in.rest();
  return valid_player_name(*player);
}

// "161.4": whole seconds, a point, one digit of tenths.
bool read_tenths(LineReader& in, int32_t* tenths) {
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
  if (version == 1 || in.at_end()) return in.at_end();
  return read_player(in, &r->player);
}

bool parse_quiz(LineReader& in, int version, Result* r) {
  int64_t level, right, asked;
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
  const bool right = in.literal(", right, ");
  if (!right && !in.literal(", wrong, ")) return false;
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
  r->question = static_cast<int16_t>(question - 1);
  return true;
}

// The length in characters of UTF-8 text; -1 when it is no UTF-8.
int utf8_length(const std::string& text) {
  int count = 0;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int extra = c < 0x80             ? 0
                      : (c & 0xE0) == 0xC0 ? 1
                      : (c & 0xF0) == 0xE0 ? 2
                      : (c & 0xF8) == 0xF0 ? 3
                                           : -1;
    if (extra < 0 || (extra > 0 && c < 0xC2)) return -1;
    for (int k = 1; k <= extra; ++k)
      if (i + k >= text.size() ||
          (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
        return -1;
    // A control character of the C1 set (U+0080 to U+009F).
    if (extra == 1 && c == 0xC2 &&
        static_cast<unsigned char>(text[i + 1]) < 0xA0)
      return -1;
    i += 1 + extra;
    ++count;
  }
  return count;
}

// --- The record of this run ------------------------------------------------

RecordStorage* storage = nullptr;
std::vector<Result> stored_results;   // as last read from the storage
std::vector<Result> unsaved_results;  // this run's, not stored yet
std::vector<Result> all_results;      // the two together
bool damage_seen = false;
bool damage_told = false;
bool archive_told = false;
std::string kept_as;
std::string upgraded_from;
std::string player = DEFAULT_PLAYER;
bool named = false;

// Who plays: the last player line of the results known.
void find_player() {
  for (auto r = all_results.rbegin(); r != all_results.rend(); ++r)
    if (r->kind == RESULT_PLAYER) {
      player = r->player;
      named = true;
      return;
    }
}

void join_results() {
  all_results = stored_results;
  all_results.insert(all_results.end(), unsaved_results.begin(),
                     unsaved_results.end());
  find_player();
}

// Once per run, one line on stderr.
void tell_damage(ReadStatus status, const ParsedRecord& parsed) {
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

// Reads the stored text. False when it could not be read at all.
bool read_stored(ParsedRecord* parsed) {
  std::string text;
  const ReadStatus status = storage->read_all(&text);
  if (status == READ_FAILED) {
    tell_damage(status, ParsedRecord{});
    return false;
  }
  *parsed = status == READ_OK ? parse_record(text) : ParsedRecord{};
  if (parsed->damaged) tell_damage(status, *parsed);
  return true;
}

// One line on stderr for each save that fails.
void tell_save_failed(const std::string& why) {
  std::fprintf(stderr,
               "arkenta: cannot save the record of results (%s); %d %s kept "
               "to be saved again\n",
               why.c_str(), static_cast<int>(unsaved_results.size()),
               unsaved_results.size() == 1 ? "result is" : "results are");
}

// The results to store, newest last, within the read limit: when they would
// not fit, the oldest go to an archive first (told once per run). False if
// that archive could not be stored.
bool fit_within_limit(std::vector<Result>* merged, std::string* text) {
  *text = format_record(*merged);
  if (text->size() <= RECORD_MAX_BYTES) return true;
  size_t kept_bytes = std::strlen(RECORD_VERSION_LINE) + 1;
  size_t first_kept = merged->size();
  while (first_kept > 0) {
    const size_t line = format_result((*merged)[first_kept - 1]).size() + 1;
    if (kept_bytes + line > RECORD_KEEP_BYTES) break;
    kept_bytes += line;
    --first_kept;
  }
  const std::vector<Result> oldest(merged->begin(),
                                   merged->begin() + first_kept);
  std::string archived_as;
  if (!storage->archive(format_record(oldest), &archived_as)) return false;
  merged->erase(merged->begin(), merged->begin() + first_kept);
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
  }
  return std::string(line) + ", player " + r.player;
}

std::string format_record(const std::vector<Result>& results) {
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
  std::string text = whole;
  if (text.size() > RECORD_MAX_BYTES) {
    text.resize(RECORD_MAX_BYTES);
    parsed.damaged = true;
    parsed.too_long = true;
  }
  if (text.empty()) return parsed;

  size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    // A last line may lack its newline. Every result ends in a two-digit
    // minute, so a line cut short never reads as a (different) result.
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // A line that ends in CR LF (a Windows editor's) reads as it would
    // with LF alone.
    const size_t cr = end > start && text[end - 1] == '\r' ? 1 : 0;
    const std::string line = text.substr(start, end - start - cr);
    start = end + 1;
    if (first) {
      first = false;
      if (line == RECORD_VERSION_LINE || line == RECORD_VERSION_1_LINE) {
        parsed.version = line == RECORD_VERSION_LINE ? 2 : 1;
        continue;
      }
      parsed.damaged = true;
      // Another version's lines may mean something else: none is read.
      if (line.compare(0, std::strlen(VERSION_PREFIX), VERSION_PREFIX) == 0) {
        parsed.foreign_version = true;
        parsed.unreadable_lines =
            static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        return parsed;
      }
      parsed.no_version_line = true;
    }
    Result result;
    // Without a version line, lines are read as the newest version's.
    if (parse_result(line, &result, parsed.version == 1 ? 1 : 2)) {
      parsed.results.push_back(result);
    } else {
      parsed.damaged = true;
      ++parsed.unreadable_lines;
    }
  }
  return parsed;
}

std::string describe_damage(const ParsedRecord& parsed) {
  std::vector<std::string> parts;
  if (parsed.foreign_version) {
    parts.push_back("it is of another version");
  } else if (parsed.no_version_line) {
    parts.push_back(std::string("its first line is not \"") +
                    RECORD_VERSION_LINE + "\"");
  }
  if (parsed.too_long)
    parts.push_back("it is longer than " + std::to_string(RECORD_MAX_BYTES) +
                    " bytes");
  if (parsed.unreadable_lines > 0)
    parts.push_back(std::to_string(parsed.unreadable_lines) +
                    (parsed.unreadable_lines == 1 ? " unreadable line"
                                                  : " unreadable lines"));
  if (parts.empty()) return "it cannot be read";
  std::string text = parts[0];
  for (size_t i = 1; i < parts.size(); ++i)
    text += (i + 1 == parts.size() ? " and " : ", ") + parts[i];
  return text;
}

bool valid_player_name(const std::string& name) {
  const int length = utf8_length(name);
  if (length < 1 || length > PLAYER_NAME_CHARS) return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  // Blanks only, or blanks at either end, would not read back the same.
  return name.front() != ' ' && name.back() != ' ';
}

bool better_quiz_result(const Result& a, const Result& b) {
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

bool RecordStorage::archive(const std::string&, std::string*) {
  failure_ = location() + " has no room for an archive";
  return false;
}

void install_record_storage(RecordStorage* s) { storage = s; }
RecordStorage* installed_record_storage() { return storage; }

void read_record() {
  if (storage != nullptr) {
    ParsedRecord parsed;
    if (read_stored(&parsed)) stored_results = parsed.results;
  }
  join_results();
}

void add_result(const Result& result) {
  unsaved_results.push_back(result);
  join_results();
}

bool save_record() {
  if (unsaved_results.empty()) return true;
  if (storage == nullptr) return false;
  if (!storage->begin_update()) {
    tell_save_failed(storage->failure());
    return false;
  }
  ParsedRecord parsed;
  std::string why;
  if (!read_stored(&parsed)) {
    why = storage->location() + " cannot be read";
  } else {
    stored_results = parsed.results;
    std::vector<Result> merged = parsed.results;
    merged.insert(merged.end(), unsaved_results.begin(), unsaved_results.end());
    std::string text;
    // What could not be read is never written over: it goes aside first.
    // A version 1 record is kept as it was before the first version 2
    // text replaces it.
    const bool old_version = parsed.version == 1 && !parsed.damaged;
    if ((old_version && !storage->keep_old_version(&upgraded_from)) ||
        (parsed.damaged && !storage->keep_aside(&kept_as)) ||
        !fit_within_limit(&merged, &text) || !storage->replace_all(text)) {
      why = storage->failure();
    } else {
      stored_results = merged;
      unsaved_results.clear();
    }
  }
  storage->end_update();
  join_results();
  if (!unsaved_results.empty()) tell_save_failed(why);
  return unsaved_results.empty();
}

int unsaved_result_count() { return static_cast<int>(unsaved_results.size()); }

const std::vector<Result>& known_results() { return all_results; }
bool record_damaged() { return damage_seen; }
const std::string& record_kept_as() { return kept_as; }

const std::string& current_player() { return player; }

void choose_player(const std::string& name) {
  Result r;
  r.kind = RESULT_PLAYER;
  r.player = name;
  add_result(r);
}

std::vector<std::string> known_players() {
  std::vector<std::string> players;
  for (const Result& r : all_results)
    if (std::find(players.begin(), players.end(), r.player) == players.end())
      players.push_back(r.player);
  return players;
}

bool player_named() { return named; }
const std::string& record_upgraded_from() { return upgraded_from; }

void reset_record() {
  player = DEFAULT_PLAYER;
  named = false;
  upgraded_from.clear();
  stored_results.clear();
  unsaved_results.clear();
  all_results.clear();
  damage_seen = false;
  damage_told = false;
  archive_told = false;
  kept_as.clear();
}

}  // namespace arkenta
