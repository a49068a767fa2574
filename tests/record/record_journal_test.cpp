// The record file as a journal: a save adds its lines and nothing else,
// reads only what other programs added since, survives a kill at each step
// of an append (a line cut short is left out, kept aside and mended before
// the next line goes on), and several programs adding at once keep every
// answer.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/file_writer.h"
#include "files/save_fault_hook.h"
#include "record/record_file.h"
#include "record/results_record.h"
#include "support/at_once.h"
#include "support/file_contents.h"
#include "support/record_folder.h"
#include "support/temp_folder.h"

namespace arkenta {
namespace {

namespace fs = std::filesystem;

Result answer(int n, const char* player = "Ann") {
  Result r = answer_at(n, n % 5, n % 3, n % 50, n % 3, player);
  r.answer_tenths = 10 + n % 90;
  return r;
}

Result player_line(const char* name) {
  Result r;
  r.kind = RESULT_PLAYER;
  r.player = name;
  return r;
}

class RecordJournal : public RecordFolderTest {
 protected:
  RecordJournal() : RecordFolderTest("record-journal") {}
  void SetUp() override { fs::create_directories(folder); }
};

TEST_F(RecordJournal, ASaveAddsItsLinesAndLeavesTheRestAsItWas) {
  const std::string before =
      format_record({player_line("Ann"), answer(1), answer(2)});
  std::ofstream(record(), std::ios::binary) << before;
  RecordFile file(folder.string());
  start_run(&file);
  ASSERT_EQ(known_results().size(), 3u);

  add_result(answer(3));
  ASSERT_TRUE(save_record());
  const std::string after = read_file(record());
  EXPECT_EQ(after, before + format_result(answer(3)) + "\n");

  // Every result a failed save left waiting goes with the next one, in
  // order.
  const fs::path lock = folder / "results.lock";
  fs::remove(lock);
  fs::create_directory(lock);
  ::testing::internal::CaptureStderr();
  add_result(answer(4));
  EXPECT_FALSE(save_record());
  add_result(answer(5));
  EXPECT_FALSE(save_record());
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Failing again for the same reason says nothing new.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  fs::remove(lock);
  add_result(answer(6));
  ASSERT_TRUE(save_record());
  EXPECT_EQ(read_file(record()), after + format_result(answer(4)) + "\n" +
                                     format_result(answer(5)) + "\n" +
                                     format_result(answer(6)) + "\n");
  EXPECT_EQ(unsaved_result_count(), 0);
}

TEST_F(RecordJournal, WhatAnotherProgramAddedOrReplacedIsReadBeforeASave) {
  RecordFile file(folder.string());
  start_run(&file);
  add_result(player_line("Ann"));
  add_result(answer(1));
  ASSERT_TRUE(save_record());

  // Another program adds a line; then one writes the record anew with a
  // line of its own (an upgrade, say) and adds another.
  std::ofstream(record(), std::ios::binary | std::ios::app)
      << format_result(answer(2, "Ben")) << "\n";
  add_result(answer(3));
  ASSERT_TRUE(save_record());
  EXPECT_EQ(known_results().size(), 4u);
  ASSERT_TRUE(
      save_file(record().string(),
                format_record({player_line("Ann"), answer(1), answer(2, "Ben"),
                               answer(3), answer(9, "Cy")}),
                nullptr));
  add_result(answer(4));
  ASSERT_TRUE(save_record());
  const ParsedRecord stored = parse_record(read_file(record()));
  EXPECT_FALSE(stored.damaged);
  EXPECT_EQ(stored.results, known_results());
  ASSERT_EQ(stored.results.size(), 6u);
  EXPECT_EQ(stored.results[4].player, "Cy");
  EXPECT_EQ(stored.results[5], answer(4));

  // The same size, other bytes at the end (a person's editor): read whole.
  std::string text = read_file(record());
  text[text.size() - 2] = text[text.size() - 2] == '0' ? '1' : '0';
  std::ofstream(record(), std::ios::binary) << text;
  read_record();
  EXPECT_EQ(parse_record(text).results, known_results());
}

// Killed at each step of adding an answer, the record reads back with every
// answer acknowledged before; an answer cut short is left out and said, and
// the next save keeps the file aside and mends its end before it adds its
// own line.
TEST_F(RecordJournal, KilledAtEachStepOfAnAppendNothingAcknowledgedIsLost) {
  const std::vector<Result> earlier = {player_line("Ann"), answer(1),
                                       answer(2)};
  static const char* kill_step = nullptr;
  for (const char* step :
       {"append-open", "append-write", "append-sync", "append-done"}) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(record(), std::ios::binary) << format_record(earlier);
    kill_step = step;
    const pid_t child = fork();
    if (child == 0) {
      save_fault_hook = [](const char* s) {
        if (std::strcmp(s, kill_step) == 0) kill(getpid(), SIGKILL);
        return 0;
      };
      RecordFile file(folder.string());
      start_run(&file);
      add_result(answer(3));
      save_record();
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << step;
    const std::string killed = read_file(record());
    const ParsedRecord parsed = parse_record(killed);
    const bool cut = std::strcmp(step, "append-write") == 0;
    EXPECT_EQ(parsed.torn_last_line, cut) << step << ":\n" << killed;
    std::vector<Result> expected = earlier;
    // Flushed, or on its way to the disk: the line is whole.
    if (std::strcmp(step, "append-sync") == 0 ||
        std::strcmp(step, "append-done") == 0)
      expected.push_back(answer(3));
    EXPECT_EQ(parsed.results, expected) << step;

    RecordFile file(folder.string());
    ::testing::internal::CaptureStderr();
    start_run(&file);
    add_result(answer(4));
    ASSERT_TRUE(save_record()) << step;
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("its last line is cut short") != std::string::npos, cut)
        << step << ": " << err;
    const ParsedRecord after = parse_record(read_file(record()));
    EXPECT_FALSE(after.damaged) << step;
    expected.push_back(answer(4));
    EXPECT_EQ(after.results, expected) << step;
    if (cut) {
      EXPECT_EQ(read_file(record_kept_as()), killed) << step;
    } else {
      EXPECT_TRUE(record_kept_as().empty()) << step;
    }
  }
}

TEST_F(RecordJournal, FourProgramsAddingAtOnceKeepEveryAnswer) {
  constexpr int PROGRAMS = 4;
  constexpr int ANSWERS = 40;
  ASSERT_TRUE(run_at_once(PROGRAMS, [&](int c) {
    const char* names[PROGRAMS] = {"P0", "P1", "P2", "P3"};
    RecordFile file(folder.string());
    start_run(&file);
    choose_player(names[c]);
    bool ok = save_record();
    for (int i = 0; i < ANSWERS; ++i) {
      add_result(answer(i, names[c]));
      ok = save_record() && ok;
      // Now and then, as Scores does, everything read again.
      if (i % 10 == 0) read_record();
    }
    return ok;
  }));
  const ParsedRecord all = parse_record(read_file(record()));
  EXPECT_FALSE(all.damaged);
  ASSERT_EQ(all.results.size(), static_cast<size_t>(PROGRAMS * (ANSWERS + 1)));
  // Each program's answers in its own order.
  int next[PROGRAMS] = {};
  for (const Result& r : all.results) {
    if (r.kind != RESULT_ANSWER) continue;
    const int c = r.player[1] - '0';
    EXPECT_EQ(r, answer(next[c], r.player.c_str()));
    ++next[c];
  }
  for (int c = 0; c < PROGRAMS; ++c) EXPECT_EQ(next[c], ANSWERS);
}

// A record written on another system, with CR or CR LF line ends, is read
// whole; its first save writes it again with LF, nothing kept aside.
TEST_F(RecordJournal, ARecordWithOtherLineEndsIsReadAndWrittenAgain) {
  for (const char* end : {"\r", "\r\n"}) {
    std::string text = format_record({player_line("Ann"), answer(1)});
    std::string other;
    for (char c : text)
      other += c == '\n' ? std::string(end) : std::string(1, c);
    std::ofstream(record(), std::ios::binary) << other;
    RecordFile file(folder.string());
    ::testing::internal::CaptureStderr();
    start_run(&file);
    EXPECT_EQ(known_results().size(), 2u);
    EXPECT_EQ(current_player(), "Ann");
    add_result(answer(2));
    ASSERT_TRUE(save_record());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(record_damaged());
    EXPECT_EQ(read_file(record()),
              format_record({player_line("Ann"), answer(1), answer(2)}));
  }
}

}  // namespace
}  // namespace arkenta
