// The save after an answer, in a record of 100 000 answers (years of them),
// against the least any durable save costs: one line added to a file and
// flushed to the disk. The bytes the process writes per save are counted
// too (the "written" counter, from /proc/self/io): the size of the answer's
// line, not of the record.
//
// The record lives in a folder beside the benchmark binary (on the disk the
// build is on, as the user's data would be), or in $ARKENTA_BENCH_DIR.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/file_writer.h"
#include "ratio.h"
#include "record/record_file.h"
#include "record/results_record.h"

namespace arkenta {
namespace {

namespace fs = std::filesystem;

constexpr int ANSWERS = 100000;
// The record is put back to its 100 000 answers before it grows by this.
constexpr size_t GROWTH_LIMIT = 1 << 20;

fs::path bench_folder() {
  if (const char* dir = std::getenv("ARKENTA_BENCH_DIR"))
    return fs::path(dir) / "record-bench";
  return fs::read_symlink("/proc/self/exe").parent_path() / "record-bench";
}

Result answer(int n) {
  Result r;
  r.kind = RESULT_ANSWER;
  char when[40];
  std::snprintf(when, sizeof when, "2026-%02d-%02d %02d:%02d:%02d",
                1 + n / 86400 / 28 % 12, 1 + n / 86400 % 28, n / 3600 % 24,
                n / 60 % 60, n % 60);
  std::memcpy(r.when, when, sizeof r.when - 1);
  r.object_type = static_cast<int16_t>(n % 5);
  r.level = static_cast<int16_t>(n % 3);
  r.question = static_cast<int16_t>(n % 50);
  r.chosen = static_cast<int16_t>(n % 3);
  r.answer_tenths = 10 + n % 90;
  r.player = "Anna Example";
  return r;
}

// The bytes this process has handed to write() so far.
long long bytes_written() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value)
    if (key == "wchar:") return value;
  return 0;
}

// A record of ANSWERS answers of one player, written afresh, and read as
// the program reads it at start-up.
void start_on_big_record(RecordFile* file, size_t* size) {
  static std::string text;
  if (text.empty()) {
    Result player;
    player.kind = RESULT_PLAYER;
    player.player = "Anna Example";
    std::vector<Result> results = {player};
    for (int n = 0; n < ANSWERS; ++n) results.push_back(answer(n));
    text = format_record(results);
  }
  fs::create_directories(bench_folder());
  save_file((bench_folder() / RECORD_FILE_NAME).string(), text, nullptr);
  *size = text.size();
  reset_record();
  install_record_storage(file);
  read_record();
}

void save_after_an_answer(benchmark::State& state) {
  RecordFile file(bench_folder().string());
  size_t start_size = 0;
  start_on_big_record(&file, &start_size);
  size_t grown = 0;
  int n = ANSWERS;
  long long written = 0;
  for (auto _ : state) {
    if (grown > GROWTH_LIMIT) {
      state.PauseTiming();
      start_on_big_record(&file, &start_size);
      grown = 0;
      state.ResumeTiming();
    }
    add_result(answer(n++));
    const long long before = bytes_written();
    if (!save_record()) {
      state.SkipWithError("the save failed");
      break;
    }
    written += bytes_written() - before;
    grown += format_result(answer(n - 1)).size() + 1;
  }
  state.counters["written"] = benchmark::Counter(
      static_cast<double>(written), benchmark::Counter::kAvgIterations);
  state.counters["record_MB"] =
      static_cast<double>(start_size + grown) / (1024 * 1024);
  install_record_storage(nullptr);
  reset_record();
}

// What a save costs where the whole record must be written again (an
// upgrade, a mend, an archive), and what every save cost before the record
// was a journal: the whole text read, parsed, formatted and replaced.
void whole_record_written_again(benchmark::State& state) {
  RecordFile file(bench_folder().string());
  size_t size = 0;
  start_on_big_record(&file, &size);
  int n = ANSWERS;
  long long written = -bytes_written();
  for (auto _ : state) {
    std::string text;
    if (!file.begin_update() || file.read_all(&text) != READ_OK) {
      state.SkipWithError("the record cannot be read");
      break;
    }
    ParsedRecord parsed = parse_record(text);
    parsed.results.push_back(answer(n++));
    const bool saved = file.replace_all(format_record(parsed.results));
    file.end_update();
    if (!saved) {
      state.SkipWithError("the save failed");
      break;
    }
  }
  written += bytes_written();
  state.counters["written"] = benchmark::Counter(
      static_cast<double>(written), benchmark::Counter::kAvgIterations);
  install_record_storage(nullptr);
  reset_record();
}

// One line added to a file and flushed: what any save that lasts costs.
void durable_line(benchmark::State& state) {
  fs::create_directories(bench_folder());
  const std::string path = (bench_folder() / "line.txt").string();
  const std::string line = format_result(answer(0)) + "\n";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "";
  size_t grown = 0;
  for (auto _ : state) {
    if (grown > GROWTH_LIMIT) {
      if (truncate(path.c_str(), 0) != 0) break;
      grown = 0;
    }
    if (!append_to_file(path, line, nullptr)) {
      state.SkipWithError("the append failed");
      break;
    }
    grown += line.size();
  }
}

const bool registered =
    bench::register_pair("record: the save after an answer, 100 000 in it",
                         save_after_an_answer, durable_line, 3.0);
// Not what a save costs any more: a guard on the rewrite that upgrades,
// mends and archives.
const bool registered_whole = bench::register_guarded_pair(
    "record: written whole, 100 000 in it", whole_record_written_again,
    durable_line, 5000.0);

}  // namespace
}  // namespace arkenta
