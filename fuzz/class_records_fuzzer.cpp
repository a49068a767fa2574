// The class report's reader on arbitrary bytes: the file read as a player's
// record, its players, their askings and summaries, the questions most often
// missed, and the text the report and its messages would show.
//
// What is checked besides the sanitizers: a refusal says why in one line of
// printable text, cut short; a record read has at least one player, each
// with a name, and the results of no other; its askings are the answers
// with at most every second one a second try; a missed question was asked,
// and the list is ordered by misses; every name made printable has no
// control byte and stays as it is when made printable again.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "class_records.h"
#include "fuzz_support.h"
#include "printable_text.h"
#include "record/utf8_text.h"

using namespace arkenta;
using namespace arkenta::sheets;

namespace {

[[noreturn]] void finding(const char* what, const std::string& about) {
  std::fprintf(stderr, "class records: %s: %.200s\n", what, about.c_str());
  std::abort();
}

bool has_control_byte(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
}

void check_printable(const std::string& s) {
  const std::string shown = printable_text(s);
  if (has_control_byte(shown)) finding("a control byte shown", shown);
  if (printable_text(shown) != shown) finding("shown text changes", shown);
  const std::string quoted = excerpt_for_message(s);
  if (has_control_byte(quoted)) finding("a control byte quoted", quoted);
  // 60 characters of at most 4 bytes, and the ellipsis.
  if (quoted.size() > 60 * 4 + 3) finding("a quote not cut short", quoted);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up_fuzz_process();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::write_file("results.txt", data, size);
  const std::string text(reinterpret_cast<const char*>(data), size);
  check_printable(text);

  std::vector<PlayerRecord> players;
  std::string why;
  if (!read_player_records("results.txt", &players, &why)) {
    if (why.empty()) finding("refused without a reason", text);
    if (has_control_byte(why)) finding("a control byte in the reason", why);
    if (why.size() > 400) finding("a reason not cut short", why);
    return 0;
  }
  if (players.empty()) finding("no player", text);
  for (const PlayerRecord& p : players) {
    if (p.name.empty()) finding("a player without a name", text);
    check_printable(p.name);
    size_t answers = 0;
    for (const Result& r : p.results) {
      if (r.kind == RESULT_PLAYER || r.kind == RESULT_LANGUAGE)
        finding("a player or language line kept", p.name);
      if (r.player != p.name && r.player != DEFAULT_PLAYER)
        finding("another player's result", p.name);
      if (r.kind == RESULT_ANSWER) ++answers;
    }
    if (p.askings.size() > answers || 2 * p.askings.size() < answers)
      finding("askings do not match the answers", p.name);
    size_t second_tries = 0;
    for (const QuestionAsking& a : p.askings) {
      if (a.second_try) ++second_tries;
      if (a.second_try && a.right_first)
        finding("a second try after a right answer", p.name);
    }
    if (p.askings.size() + second_tries != answers)
      finding("an answer counted twice or never", p.name);
    const PlayerSummary s = summarise(p.results);
    if (s.answers < 0 || s.quizzes < 0) finding("a negative count", p.name);
  }
  const std::vector<MissedQuestion> missed = most_missed(players, 12);
  if (missed.size() > 12) finding("more questions than asked for", text);
  for (size_t i = 0; i < missed.size(); ++i) {
    const MissedQuestion& m = missed[i];
    if (m.missed < 1 || m.missed > m.asked) finding("missed past asked", text);
    if (i > 0 && missed[i - 1].missed < m.missed)
      finding("the list out of order", text);
  }
  return 0;
}
