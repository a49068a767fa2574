// The record's reader on arbitrary bytes: parse_record, and parse_result on
// each line of them.
//
// What is checked besides the sanitizers: every result read is written
// again as a line that reads back as the same result, with a player's name
// that may be kept; the record text made of them reads back whole and
// undamaged (nothing is written that the reader would refuse); a text read
// without damage ends in a line end, unless it is the version line alone;
// and what a message says of the damage holds no control byte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "record/results_record.h"

using namespace arkenta;

namespace {

[[noreturn]] void finding(const char* what, const std::string& text) {
  std::fprintf(stderr, "record: %s: \"%s\"\n", what, text.c_str());
  std::abort();
}

void check_round_trip(const Result& r) {
  const std::string line = format_result(r);
  if (!valid_player_name(r.player)) finding("a name not to be kept", line);
  Result back;
  if (!parse_result(line, &back)) finding("a line written is refused", line);
  if (!(back == r)) finding("a line written reads otherwise", line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ParsedRecord parsed = parse_record(text);
  for (const Result& r : parsed.results) check_round_trip(r);

  const ParsedRecord again = parse_record(format_record(parsed.results));
  if (again.damaged || !(again.results == parsed.results))
    finding("the results written again do not read back", text);

  if (!parsed.damaged && !text.empty() && text.back() != '\n' &&
      text.back() != '\r' && text != RECORD_VERSION_LINE &&
      text != RECORD_VERSION_1_LINE)
    finding("a text without its last line end reads whole", text);

  for (char c : describe_damage(parsed)) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) finding("a control byte in a message", text);
  }

  // Each line on its own, as either version reads it.
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    for (int version : {1, 2}) {
      Result r;
      if (parse_result(line, &r, version)) check_round_trip(r);
    }
    start = end + 1;
  }
  return 0;
}
