// The record of results of the complete edition: every answer, completed
// quizzes and practice sessions, and who played them, kept as plain text
// that a person can read. Version 2, as written:
//
//   arkenta results 2
//   player Anna
//   answer 2026-12-23 19:50:12, hexahedron, easy, question 12, chose B, wrong,
//   4.5 s, practice, player Anna
//   quiz level 3, 8 of 10 right, 161.4 s, 2026-12-23 19:50, player Anna
//   practice dodecahedron easy, 12 answered, 9 right at first try,
//   2026-12-23 19:55, player Anna
//
// (each result one line; they are wrapped here). The lines:
//   - "player NAME": NAME was chosen (or added) to play; the last such line
//     names who plays when the program starts again.
//   - "answer WHEN, SOLID, LEVEL, question N, chose X, right|wrong, T s,
//     practice|quiz, player NAME": one answer. WHEN has seconds; SOLID and
//     LEVEL are the names of solid_names.h ("hexahedron", "easy"); N is 1-50;
//     X is A for the question's right colouring (the net's), B or C for its
//     two wrong ones; T is the thinking time, in seconds and tenths.
//   - "quiz level ..." and "practice ..." as in version 1, each followed by
//     ", player NAME".
//   - "language CODE, player NAME": NAME chose to read the program in the
//     language CODE ("de", "en"); the last such line of a player holds.
//     The 1.1 program did not know this line: it counted it unreadable, kept
//     the text aside and wrote it again without the line (every result
//     kept).
// NAME is 1-16 characters (valid UTF-8), none a control character; it is
// the rest of the line. Names that differ only in case are one player,
// under the spelling first met. Version 1 records ("arkenta results 1": the
// quiz and practice lines without a player) are read as the results of
// "Player"; before the first version 2 text is stored over one, the old
// text is kept beside it (results.v1.txt). Lines may end in LF, CR LF or
// CR; LF is written.
//
// The record is a journal. A save adds this run's unsaved results as lines
// at the end of the stored text, made durable before it returns, and reads
// first only what other programs added since its last read or write. A
// crash while lines are added leaves at most the last one without its line
// end: the reader leaves such a line out (what is left of it may read as
// another result) and counts the record damaged, so the next save keeps it
// aside and writes the whole again without it before its own lines go on.
// The whole text is written again (at once, old or new after a crash) only
// then, to upgrade a version 1 text, to change other line ends to LF, and
// to archive the oldest results past the size limit.
//
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace arkenta {

constexpr const char* RECORD_VERSION_LINE = "arkenta results 2";
constexpr const char* RECORD_VERSION_1_LINE = "arkenta results 1";
// Who plays when no one was named.
constexpr const char* DEFAULT_PLAYER = "Player";
constexpr int PLAYER_NAME_CHARS = 16;
constexpr int QUIZ_LEVELS = 5;
// A record text longer than this is not read beyond it (and counts as
// damaged). A save never writes more: when the results would not fit, the
// oldest are moved to an archive beside the record, leaving the newest in
// RECORD_KEEP_BYTES, so that the record does not reach the limit again at
// the next save.
// Years of answers (100 000 lines of about 110 bytes) fit.
constexpr size_t RECORD_MAX_BYTES = 16 * 1024 * 1024;
constexpr size_t RECORD_KEEP_BYTES = RECORD_MAX_BYTES / 4 * 3;

enum ResultKind : int16_t {
  RESULT_QUIZ,
  RESULT_PRACTICE,
  RESULT_ANSWER,
  RESULT_PLAYER,
  RESULT_LANGUAGE
};

// One line of the record.
struct Result {
  ResultKind kind = RESULT_QUIZ;
  // Local date and time, "YYYY-MM-DD HH:MM"; an answer's has ":SS" too.
  char when[20] = "";
  std::string player = DEFAULT_PLAYER;  // UTF-8
  // A completed quiz.
  int16_t quiz_level = 0;       // 1-5
  int16_t right = 0;            // questions answered right
  int16_t asked = 0;            // questions in the quiz
  int32_t thinking_tenths = 0;  // thinking time, tenths of a second
  // Practice questions of one solid and level in one session.
  int16_t object_type = 0;      // 0-4
  int16_t level = 0;            // 0-2
  int32_t answered = 0;         // questions answered
  int32_t right_first_try = 0;  // of those, right at the first answer
  // One answer (with object_type and level): question 0-49, the colouring
  // chosen (0 the right one, 1 or 2), the thinking time, and where it was
  // given (RESULT_PRACTICE or RESULT_QUIZ).
  int16_t question = 0;
  int16_t chosen = 0;
  int32_t answer_tenths = 0;
  ResultKind answered_in = RESULT_PRACTICE;
  // A language chosen: its code, letters and "_" ("de", "pt_BR").
  std::string language;

  bool operator==(const Result&) const = default;
};

// A record text as read: the lines that could be read, and whether anything
// could not (a foreign version line, a line that is no result, a last line
// without its line end, text beyond RECORD_MAX_BYTES). Lines may end in LF,
// CR LF or CR.
struct ParsedRecord {
  std::vector<Result> results;
  bool damaged = false;
  int unreadable_lines = 0;
  bool no_version_line = false;  // the first line is no version line
  bool foreign_version = false;  // "arkenta results N" of another N
  std::string first_line;        // either of those, cut short for a message
  int version = 0;               // 1 or 2 when the version line was read
  bool too_long = false;         // beyond RECORD_MAX_BYTES
  bool torn_last_line = false;   // left out: it lacks its line end
  bool other_line_ends = false;  // some line ends in CR (LF is written)
};
// What is wrong with a damaged record, for its message: "it has no version
// line and 2 unreadable lines".
std::string describe_damage(const ParsedRecord& parsed);

std::string format_result(const Result& result);
// The whole text: the version line, then one line per result.
std::string format_record(const std::vector<Result>& results);
// Reads one line (without its line end) of a record of this version (1 or
// 2). False if it is no result.
bool parse_result(const std::string& line, Result* result, int version = 2);
// Whether a player's name may be kept: 1-16 characters of UTF-8 (strict: no
// overlong forms, surrogates or code points past U+10FFFF), none a control
// character, no blank at either end.
bool valid_player_name(const std::string& name);
// Whether two names are one player's: they differ at most in case
// ("ben", "Ben").
bool same_player(const std::string& a, const std::string& b);
ParsedRecord parse_record(const std::string& text);

// Better is more right, then less thinking time.
bool better_quiz_result(const Result& a, const Result& b);

// Where the record's text is kept. Implementations replace the whole text
// at once, so that a crash leaves the old text or the new one, never a mix,
// and add lines at its end so that a crash leaves at most the last line
// cut short.
enum ReadStatus : int16_t { READ_OK, READ_ABSENT, READ_FAILED };
class RecordStorage {
 public:
  virtual ~RecordStorage() = default;
  // Keeps other programs from updating the record until end_update. False
  // when that cannot be had (nothing may then be written).
  virtual bool begin_update() = 0;
  virtual void end_update() = 0;
  // The whole text, at most RECORD_MAX_BYTES + 1 bytes of it. READ_ABSENT
  // when there is no record yet; READ_FAILED when there is one that cannot
  // be read.
  virtual ReadStatus read_all(std::string* text) = 0;
  // Puts the stored text beside the record under another name, which it
  // stores in *kept_as. The record itself stays as it is.
  virtual bool keep_aside(std::string* kept_as) = 0;
  // Keeps a version 1 text beside the record before the first version 2
  // text replaces it; by default as keep_aside does.
  virtual bool keep_old_version(std::string* kept_as) {
    return keep_aside(kept_as);
  }
  // Replaces the whole text. False if it could not be stored (the old text
  // is then still there, whole).
  virtual bool replace_all(const std::string& text) = 0;
  // Adds whole lines (each ending in a newline) after the stored text and
  // makes them durable before it returns. False if they could not be
  // stored; a crash part way leaves at most the last line cut short, which
  // the reader leaves out. By default the whole text is read and replaced.
  virtual bool append(const std::string& lines);
  // The bytes stored after the text this storage last read (read_all),
  // wrote (replace_all) or added to (append), when the stored text is
  // still that text with bytes added at its end: true, and those bytes
  // (maybe none) in *added, which are then known too. False when it cannot
  // tell (nothing read or written yet, the text replaced since): read_all
  // then. By default false.
  virtual bool read_added(std::string* added);
  // Stores a record text of the oldest results beside the record under a
  // dated name of its own, which it stores in *archived_as.
  virtual bool archive(const std::string& text, std::string* archived_as);
  // Where the record is kept, for messages.
  virtual std::string location() = 0;
  // Why the last call that returned false failed, one line for a message.
  const std::string& failure() const { return failure_; }

 protected:
  std::string failure_;
};

// The storage the program keeps its record in; nullptr for none (results
// are then kept only until the program ends). The caller owns it.
void install_record_storage(RecordStorage* storage);
RecordStorage* installed_record_storage();

// Reads the record (at start-up and before Scores): the results known are
// then what was stored plus this run's unsaved ones. The first time the
// stored text turns out damaged or unreadable, one line says so on stderr.
void read_record();
// Adds one result of this run; it is saved by the next save_record().
void add_result(const Result& result);
// Reads what other programs stored meanwhile and stores every unsaved
// result of this run: added at the record's end as lines, or (to upgrade a
// version 1 text, to mend a damaged one, to archive the oldest past the
// limit) the whole written again. True when every result of this run is
// stored. A save that fails says why in one line on stderr (not again
// while later saves fail for the same reason); its results stay for the
// next save.
bool save_record();
// This run's results not stored yet (after a failed save).
int unsaved_result_count();

// Every result known, stored or not, oldest first.
const std::vector<Result>& known_results();
// The stored text could not be read in full at the last read (a line for
// the Scores page), and where it was kept aside, if it was.
bool record_damaged();
const std::string& record_kept_as();

// Who plays: the last player named in the record, DEFAULT_PLAYER if none.
// The results this run adds are this player's.
const std::string& current_player();
// Makes `name` the player (recorded by the next save).
void choose_player(const std::string& name);
// The language the player chose last (a language line of theirs), or ""
// if they never chose one.
std::string player_language();
// Records that the player chose the language `code` (saved by the next
// save).
void choose_language(const std::string& code);
// Every player the record knows, in the order first named. Names that
// differ only in case are one player, under the spelling first met, which
// is also the name in known_results() and current_player().
std::vector<std::string> known_players();
// Whether any player was ever named (false on a first start).
bool player_named();
// Where the version 1 record was kept when it was upgraded, if it was.
const std::string& record_upgraded_from();

// Forgets everything (tests; a new run).
void reset_record();

}  // namespace arkenta
