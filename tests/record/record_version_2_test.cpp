// The record's second version: answers and players, the upgrade from
// version 1 with the old file kept, saves killed at every step of the file
// writer, and a record of many years read at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/file_writer.h"
#include "files/save_fault_hook.h"
#include "record/record_file.h"
#include "record/results_record.h"
#include "support/file_contents.h"
#include "support/record_folder.h"
#include "support/temp_folder.h"

namespace arkenta {
namespace {

namespace fs = std::filesystem;

Result answer(int type, int level, int question, int chosen, const char* player,
              int n = 0) {
  Result r = answer_at(n, type, level, question, chosen, player);
  r.answer_tenths = 45;
  r.answered_in = RESULT_PRACTICE;
  return r;
}

// The stream is a temporary, closed at the end of its statement, so the text is in the file before
// the function returns.
void write_plain(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class RecordVersion2 : public RecordFolderTest {
 protected:
  RecordVersion2() : RecordFolderTest("record-v2") {}
  void SetUp() override { fs::create_directories(folder); }
};

TEST(RecordVersion2Lines, AnswersAndPlayersReadAsTheyAreWritten) {
  Result player;
  player.kind = RESULT_PLAYER;
  player.player = "Zoë Ann";
  Result quiz_answer = answer(4, 2, 49, 2, "Zoë Ann", 3725);
  quiz_answer.answered_in = RESULT_QUIZ;
  const Result right = answer(1, 0, 0, 0, "Ben");
  Result language;
  language.kind = RESULT_LANGUAGE;
  language.player = "Zoë Ann";
  language.language = "pt_BR";
  EXPECT_EQ(format_result(player), "player Zoë Ann");
  EXPECT_EQ(format_result(language), "language pt_BR, player Zoë Ann");
  EXPECT_EQ(format_result(quiz_answer),
            "answer 2026-12-01 01:02:05, icosahedron, difficult, question 50, "
            "chose C, wrong, 4.5 s, quiz, player Zoë Ann");
  EXPECT_EQ(
      format_result(right),
      "answer 2026-12-01 00:00:00, hexahedron, easy, question 1, chose A, "
      "right, 4.5 s, practice, player Ben");
  for (const Result& r : {player, quiz_answer, right, language}) {
    Result back;
    ASSERT_TRUE(parse_result(format_result(r), &back)) << format_result(r);
    EXPECT_EQ(back, r) << format_result(r);
  }
  const char* const bad[] = {
      "answer 2026-12-01 00:00:00, cube, easy, question 0, chose A, right, "
      "4.5 s, practice, player Ben",
      "answer 2026-12-01 00:00:00, cube, easy, question 51, chose A, right, "
      "4.5 s, practice, player Ben",
      "answer 2026-12-01 00:00:00, cube, easy, question 1, chose B, right, "
      "4.5 s, practice, player Ben",
      "answer 2026-12-01 00:00:00, cube, easy, question 1, chose D, wrong, "
      "4.5 s, practice, player Ben",
      "answer 2026-12-01 00:00, cube, easy, question 1, chose A, right, "
      "4.5 s, practice, player Ben",
      "answer 2026-12-01 00:00:00, cube, easy, question 1, chose A, right, "
      "4.5 s, practice",
      "answer 2026-12-01 00:00:00, cube, easy, question 1, chose A, right, "
      "4.5 s, practice, player ",
      "player ",
      "player Seventeen chars ab",
      "player Tab\there",
      "language , player Ben",
      "language de",
      "language 1de, player Ben",
      "language de-AT, player Ben",
      "language de, player ",
      "language seventeen_letters, player Ben",
  };
  for (const char* line : bad) {
    Result r;
    EXPECT_FALSE(parse_result(line, &r)) << line;
  }
  // Version 1 knows neither answers nor players.
  Result r;
  EXPECT_FALSE(parse_result("player Ben", &r, 1));
  EXPECT_FALSE(parse_result("language de, player Ben", &r, 1));
}

TEST(RecordVersion2Lines, PlayerNames) {
  struct Case {
    const char* name;
    bool valid;
  };
  const Case cases[] = {
      {"Player", true},
      {"A", true},
      {"Sixteen chars ab", true},
      {"Seventeen chars a", false},
      {"Zoë", true},  // 3 characters, 4 bytes
      {"", false},
      {"Tab\there", false},
      {"Bell\a", false},
      {"Del\x7f", false},
      {"\xc2\x85next line", false},  // U+0085, a control character
      {"\xff\xfe", false},           // no UTF-8
      {"\xed\xa0\x80", false},       // a surrogate, U+D800
      {"\xe0\x80\xaf", false},       // an overlong "/"
      {"\xc0\xaf", false},           // another
      {"\xf4\x90\x80\x80", false},   // past U+10FFFF
      {"\xf7\xbf\xbf\xbf", false},
      {"Ann\xe2\x82", false},          // cut short
      {"\xf0\x9f\x99\x82 Ann", true},  // U+1F642, the largest kind there is
      {" lead", false},
      {"trail ", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(valid_player_name(c.name), c.valid) << '"' << c.name << '"';
}

// A version 1 record is read as Player's, kept whole as results.v1.txt,
// and replaced by version 2 at the first save; later saves keep no more.
TEST_F(RecordVersion2, AVersion1RecordIsUpgradedAndKeptAside) {
  // Written out by hand rather than by format_record, so the test holds a fixed version 1 text
  // whatever the program writes today.
  const std::string v1 =
      "arkenta results 1\n"
      "quiz level 3, 8 of 10 right, 161.4 s, 2026-12-23 19:50\n"
      "practice hexahedron easy, 12 answered, 9 right at first try, "
      "2026-12-23 19:55\n";
  write_plain(record(), v1);
  RecordFile file(folder.string());
  ASSERT_TRUE(save_run(&file, {answer(1, 0, 4, 1, "Player")}));
  EXPECT_EQ(read_file(folder / "results.v1.txt"), v1);
  // The path is remembered as well as the copy made, so the program can tell where the old record
  // went.
  EXPECT_EQ(record_upgraded_from(), (folder / "results.v1.txt").string());
  const ParsedRecord now = parse_record(read_file(record()));
  EXPECT_FALSE(now.damaged);
  EXPECT_EQ(now.version, 2);
  // The two old results and the new answer, in that order; the checks below rely on the positions.
  ASSERT_EQ(now.results.size(), 3u);
  // A version 1 line names no player, so the name is filled in while reading.
  EXPECT_EQ(now.results[0].player, "Player");
  EXPECT_EQ(now.results[0].quiz_level, 3);
  EXPECT_EQ(now.results[1].right_first_try, 9);
  EXPECT_EQ(now.results[2].kind, RESULT_ANSWER);

  // By now the file is version 2, so this run has nothing to upgrade and must leave no second
  // copy.
  ASSERT_TRUE(save_run(&file, {answer(1, 0, 5, 0, "Player")}));
  EXPECT_FALSE(fs::exists(folder / "results.v1-2.txt"));
  EXPECT_EQ(parse_record(read_file(record())).results.size(), 4u);
}

// Killed at each step of either write (the old version kept aside, then the
// record replaced), the record is the old text or the new one, whole; the
// next run finishes the upgrade and loses nothing.
TEST_F(RecordVersion2, KilledAtEachStepOfASaveLeavesARecordWhole) {
  const std::string v1 =
      "arkenta results 1\n"
      "quiz level 2, 5 of 10 right, 60.0 s, 2026-12-20 10:00\n";
  // The hook set below is a lambda without captures, so it can reach these values only because
  // they are static.
  static const char* kill_step = nullptr;
  static int kill_in_save = 0;
  static int saves_seen = 0;
  for (const char* step :
       {"create", "write", "sync", "rename", "folder-sync"}) {
    // The first write keeps the old text aside, the second replaces the record.
    for (int nth : {1, 2}) {
      fs::remove_all(folder);
      fs::create_directories(folder);
      write_plain(record(), v1);
      kill_step = step;
      kill_in_save = nth;
      // Set back before the fork, since the child starts with a copy of the parent's values.
      saves_seen = 0;
      const pid_t child = fork();
      if (child == 0) {
        save_fault_hook = [](const char* s) {
          // A write starts with "create", so counting those tells which write is under way. To
          // kill at "sync" of save 2, the first sync passes with the count at 1, the second create
          // raises it to 2, and the next sync matches. Counting comes before the test, so "create"
          // itself can be the step.
          if (std::strcmp(s, "create") == 0) ++saves_seen;
          if (saves_seen == kill_in_save && std::strcmp(s, kill_step) == 0)
            kill(getpid(), SIGKILL);
          return 0;
        };
        RecordFile file(folder.string());
        reset_record();
        install_record_storage(&file);
        read_record();
        add_result(answer(0, 1, 7, 1, "Ann"));
        // The outcome doesn't matter, as the process should die inside this call. If it doesn't,
        // the normal exit below makes the parent's check fail.
        save_record();
        _exit(0);
      }
      int status = 0;
      waitpid(child, &status, 0);
      const std::string where =
          std::string(step) + " of save " + std::to_string(nth);
      // Proves the chosen step was really reached; otherwise the checks after it would pass
      // without any kill.
      EXPECT_TRUE(WIFSIGNALED(status)) << where;
      const std::string text = read_file(record());
      const ParsedRecord parsed = parse_record(text);
      EXPECT_FALSE(parsed.damaged) << where << ":\n" << text;
      EXPECT_TRUE(text == v1 || parsed.version == 2) << where;
      // The upgrade goes on at the next run: the old result and the new
      // answer are there, and version 1's text is kept whole.
      RecordFile file(folder.string());
      // Runs in the parent, where the hook was never set: the child changed only its own copy. So
      // this save goes through undisturbed.
      ASSERT_TRUE(save_run(&file, {answer(0, 1, 8, 0, "Ann")})) << where;
      const ParsedRecord after = parse_record(read_file(record()));
      EXPECT_FALSE(after.damaged) << where;
      EXPECT_EQ(after.version, 2) << where;
      // The old result and this run's answer make 2. A third is there when the kill came after the
      // new record was already in place, so the count can't be exact.
      EXPECT_GE(after.results.size(), 2u) << where;
      EXPECT_EQ(after.results[0].quiz_level, 2) << where;
      bool v1_kept = false;
      for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        // Any name with this beginning will do, since a kill between the two writes may leave one
        // copy and the next run may make another. One whole copy is enough.
        if (name.rfind("results.v1", 0) == 0)
          v1_kept |= read_file(e.path()) == v1;
        // A killed write can leave its temporary file behind; after the next run none may be left.
        EXPECT_EQ(name.find(".tmp"), std::string::npos)
            << where << ": " << name;
      }
      EXPECT_TRUE(v1_kept) << where;
    }
  }
}

// A damaged version 2 record is kept aside and said, never written over.
TEST_F(RecordVersion2, ADamagedVersion2RecordIsKeptAside) {
  // One good line and one bad one, so the test can tell keeping what is readable from giving up
  // the whole file.
  const std::string damaged =
      std::string(RECORD_VERSION_LINE) + "\nplayer Ann\nanswer garbage\n";
  write_plain(record(), damaged);
  RecordFile file(folder.string());
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(save_run(&file, {answer(2, 2, 1, 0, "Ann")}));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("damaged"), std::string::npos) << err;
  EXPECT_EQ(read_file(record_kept_as()), damaged);
  // Damage and upgrade both put a copy aside but are reported apart: a damaged record of the
  // current version is no upgrade.
  EXPECT_TRUE(record_upgraded_from().empty());
  const ParsedRecord now = parse_record(read_file(record()));
  EXPECT_FALSE(now.damaged);
  EXPECT_EQ(now.results.size(), 2u);  // the player and the new answer
}

// Names that differ only in case are one player, under the spelling first
// met: in the players known, in who plays, in the results and in the lines
// the next save adds.
TEST_F(RecordVersion2, NamesThatDifferInCaseAreOnePlayer) {
  Result ben;
  ben.kind = RESULT_PLAYER;
  ben.player = "Ben";
  Result zoe = ben;
  zoe.player = "Zoë";
  RecordFile file(folder.string());
  ASSERT_TRUE(save_run(
      &file, {ben, answer(1, 0, 2, 0, "Ben"), zoe, answer(1, 0, 3, 0, "ZOË")}));
  reset_record();
  install_record_storage(&file);
  read_record();
  EXPECT_EQ(known_players(), (std::vector<std::string>{"Ben", "Zoë"}));
  choose_player("bEN");
  EXPECT_EQ(current_player(), "Ben");
  EXPECT_EQ(known_players(), (std::vector<std::string>{"Ben", "Zoë"}));
  ASSERT_TRUE(save_record());
  const ParsedRecord stored = parse_record(read_file(record()));
  EXPECT_EQ(format_result(stored.results.back()), "player Ben");
  EXPECT_TRUE(same_player("zoë", "ZOË"));
  EXPECT_FALSE(same_player("Zoe", "Zoë"));
}

// Three players' results stay apart; the last one named plays next.
TEST_F(RecordVersion2, PlayersResultsStayApart) {
  RecordFile file(folder.string());
  const char* const names[] = {"Ann", "Ben", "Zoë"};
  // Each player gets a run of their own with a different number of answers, 1, 2 and 3, so results
  // credited to the wrong player change a count.
  for (int p = 0; p < 3; ++p) {
    Result named;
    named.kind = RESULT_PLAYER;
    named.player = names[p];
    // The name goes in ahead of the answers, so the file tells who plays before their first
    // answer.
    std::vector<Result> run = {named};
    for (int i = 0; i <= p; ++i) run.push_back(answer(3, 1, i, 0, names[p]));
    ASSERT_TRUE(save_run(&file, run));
  }
  reset_record();
  install_record_storage(&file);
  read_record();
  EXPECT_EQ(current_player(), "Zoë");
  EXPECT_TRUE(player_named());
  // Players are listed in the order they were first named.
  EXPECT_EQ(known_players(), (std::vector<std::string>{"Ann", "Ben", "Zoë"}));
  for (int p = 0; p < 3; ++p) {
    int answers = 0;
    for (const Result& r : known_results())
      answers += r.kind == RESULT_ANSWER && r.player == names[p];
    EXPECT_EQ(answers, p + 1) << names[p];
  }
}

// Each player's language is the last one they chose, kept across runs and
// whoever played between.
TEST_F(RecordVersion2, EachPlayerKeepsTheLanguageChosenLast) {
  RecordFile file(folder.string());
  reset_record();
  install_record_storage(&file);
  read_record();
  choose_player("Ann");
  EXPECT_EQ(player_language(), "");
  choose_language("de");
  choose_language("fr");
  choose_player("Ben");
  EXPECT_EQ(player_language(), "");
  choose_language("es");
  ASSERT_TRUE(save_record());
  reset_record();
  install_record_storage(&file);
  read_record();
  EXPECT_FALSE(record_damaged());
  EXPECT_EQ(current_player(), "Ben");
  EXPECT_EQ(player_language(), "es");
  choose_player("ann");
  EXPECT_EQ(player_language(), "fr");
  EXPECT_EQ(known_players(), (std::vector<std::string>{"Ann", "Ben"}));
}

// Years of answers: 100 000 lines read in one go, within the size limit.
TEST_F(RecordVersion2, ARecordOf100000AnswersLoadsAtOnce) {
  std::string text = std::string(RECORD_VERSION_LINE) + "\nplayer Ann\n";
  // The remainders keep each field in its range: 5 bodies, 3 levels, 50 questions, 3 choices. With
  // one answer a second, the last is at 03:46:39 on the second day.
  for (int n = 0; n < 100000; ++n)
    text += format_result(answer(n % 5, n % 3, n % 50, n % 3, "Ann", n)) + "\n";
  // A longer text would bring in the handling of records over the limit, and the time would
  // measure something else.
  ASSERT_LT(text.size(), RECORD_MAX_BYTES);
  write_plain(record(), text);
  RecordFile file(folder.string());
  reset_record();
  install_record_storage(&file);
  // Started only after the text is built and written, so just the reading is timed. A steady clock
  // isn't moved when the system time is changed.
  const auto start = std::chrono::steady_clock::now();
  read_record();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  EXPECT_FALSE(record_damaged());
  // The 100 000 answers and the line that names the player, which counts as a result too.
  EXPECT_EQ(known_results().size(), 100001u);
  // Said, not asserted: machines differ.
  std::printf("[ time     ] %zu bytes, 100 000 answers read in %.3f s\n",
              text.size(), seconds);
}

}  // namespace
}  // namespace arkenta
