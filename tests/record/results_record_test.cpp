// The record's text format, and saving through a storage kept in memory:
// merging with what another program saved meanwhile, damaged texts kept
// aside, storages that fail.
#include "record/results_record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace arkenta {
namespace {

// Builds the result of a ten-question quiz. The player is not set, so it keeps its default, which
// the format tests below expect to be written as "player Player". Time is in tenths of a second:
// 1614 is written as "161.4 s".
Result quiz(int level, int right, int tenths, const char* when) {
  Result r;
  r.kind = RESULT_QUIZ;
  r.quiz_level = static_cast<int16_t>(level);
  r.right = static_cast<int16_t>(right);
  r.asked = 10;
  r.thinking_tenths = tenths;
  // "%.16s" copies at most the 16 characters of "YYYY-MM-DD HH:MM", and snprintf ends the text
  // within the array whatever its size.
  std::snprintf(r.when, sizeof r.when, "%.16s", when);
  return r;
}

// Type and level are indexes that the format turns into words: type 3 with level 0 is written as
// "dodecahedron easy". As in quiz(), the player keeps its default.
Result practice(int type, int level, int answered, int first,
                const char* when) {
  Result r;
  r.kind = RESULT_PRACTICE;
  r.object_type = static_cast<int16_t>(type);
  r.level = static_cast<int16_t>(level);
  r.answered = answered;
  r.right_first_try = first;
  std::snprintf(r.when, sizeof r.when, "%.16s", when);
  return r;
}

// A storage in memory that can be told to fail.
class MemoryStorage : public RecordStorage {
 public:
  // Refusing here stands for a lock that another program holds: the save has to give up and keep
  // its results for later.
  bool begin_update() override { return !refuse_lock; }
  void end_update() override {}
  ReadStatus read_all(std::string* out) override {
    // Counted before the checks, so a read that fails or finds nothing counts too.
    ++full_reads;
    if (unreadable) return READ_FAILED;
    if (!exists) return READ_ABSENT;
    *out = text;
    // Marks how far the text has been read; read_added() goes on from here.
    known = text.size();
    return READ_OK;
  }
  // As a journal: lines added at the end, and what was added since read.
  bool append(const std::string& lines) override {
    // Without the journal switch the base class's append decides what happens, so one class tests
    // both ways of saving.
    if (!journal) return RecordStorage::append(lines);
    text += lines;
    // The mark moves past the lines just added, so read_added() will not hand them back as another
    // program's. It would also pass over foreign lines not yet read, so read_added() has to come
    // before append().
    known = text.size();
    return true;
  }
  bool read_added(std::string* added) override {
    // False means that the added part cannot be told and the whole must be read: no journal, no
    // record yet, no full read so far, or a text now shorter than what was read.
    if (!journal || !exists || known > text.size()) return false;
    *added = text.substr(known);
    known = text.size();
    return true;
  }
  // The copy is stored even when refuse_aside makes the call fail. The name comes from the count
  // after the copy is added, so the first is "aside-1".
  bool keep_aside(std::string* kept_as) override {
    aside.push_back(text);
    *kept_as = "aside-" + std::to_string(aside.size());
    return !refuse_aside;
  }
  bool replace_all(const std::string& t) override {
    // Attempts are counted, refused ones included, so a test that finds 0 knows that no
    // replacement was even tried.
    ++replaces;
    if (refuse_replace) return false;
    text = t;
    exists = true;
    known = t.size();
    return true;
  }
  std::string location() override { return "memory"; }

  std::string text;
  bool exists = false;
  bool unreadable = false;
  bool refuse_lock = false;
  bool refuse_aside = false;
  bool refuse_replace = false;
  int replaces = 0;
  int full_reads = 0;
  bool journal = false;
  // npos is greater than any text's size, so read_added() refuses until a read, an append or a
  // replacement has set the mark.
  size_t known = std::string::npos;
  std::vector<std::string> aside;
};

// The record's state is shared by the whole process, so each test starts and ends with it reset.
class RecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_record();
    install_record_storage(&storage);
  }
  void TearDown() override {
    // The record was given the address of a member of this fixture, so it must let go of it before
    // the fixture is destroyed.
    install_record_storage(nullptr);
    reset_record();
  }
  MemoryStorage storage;
};

TEST(RecordFormat, LinesReadAsTheyAreWrittenAndBackAgain) {
  const Result q = quiz(3, 8, 1614, "2026-12-23 19:50");
  const Result p = practice(3, 0, 12, 9, "2026-12-23 19:55");
  EXPECT_EQ(format_result(q),
            "quiz level 3, 8 of 10 right, 161.4 s, 2026-12-23 19:50, player "
            "Player");
  EXPECT_EQ(format_result(p),
            "practice dodecahedron easy, 12 answered, 9 right at first try, "
            "2026-12-23 19:55, player Player");

  // Besides the two ordinary results, these sit at the edges of what is accepted: the lowest and
  // highest quiz level, none and all right, no time at all, one answer, and as many right at first
  // try as answered.
  const std::vector<Result> all = {
      q,
      p,
      quiz(1, 0, 0, "1999-01-01 00:00"),
      quiz(5, 10, 99999, "2030-12-31 23:59"),
      practice(0, 2, 1, 0, "2026-02-03 04:05"),
      practice(4, 1, 5000, 5000, "2026-02-03 04:05")};
  const std::string text = format_record(all);
  EXPECT_EQ(text.substr(0, text.find('\n')), RECORD_VERSION_LINE);
  const ParsedRecord parsed = parse_record(text);
  EXPECT_FALSE(parsed.damaged);
  EXPECT_EQ(parsed.results, all);
}

TEST(RecordFormat, LinesThatAreNoResultAreRefused) {
  // Nearly every entry is a good line with one thing wrong: a number out of range, too few or too
  // many decimals, a number too large for 64 bits, an unknown shape or level name, a stray
  // character. The last shows that a line's CR must be gone before parse_result() sees it.
  const char* const bad[] = {
      "",
      "quiz level 3, 8 of 10 right, 161.4 s, 2026-12-23 19:50 ",  // trailing
      " quiz level 3, 8 of 10 right, 161.4 s, 2026-12-23 19:50",
      "quiz level 0, 8 of 10 right, 161.4 s, 2026-12-23 19:50",
      "quiz level 6, 8 of 10 right, 161.4 s, 2026-12-23 19:50",
      "quiz level 3, 11 of 10 right, 161.4 s, 2026-12-23 19:50",
      "quiz level 3, -1 of 10 right, 161.4 s, 2026-12-23 19:50",
      "quiz level 3, 8 of 10 right, 161 s, 2026-12-23 19:50",
      "quiz level 3, 8 of 10 right, 161.45 s, 2026-12-23 19:50",
      "quiz level 3, 8 of 10 right, 99999999999999999999.4 s, 2026-12-23 19:50",
      "quiz level 3, 8 of 10 right, 161.4 s, 2026-13-23 19:50",
      "quiz level 3, 8 of 10 right, 161.4 s, 2026-12-23 24:00",
      "quiz level 3, 8 of 10 right, 161.4 s, 26-12-23 19:50",
      "quiz level 3, 8 of 10 right, 161.4 s, 2026-12-23 19:5",
      "practice cube easy, 12 answered, 9 right at first try, 2026-12-23 19:55",
      "practice dodecahedron hard, 12 answered, 9 right at first try, "
      "2026-12-23 19:55",
      "practice dodecahedron easy, 0 answered, 0 right at first try, "
      "2026-12-23 19:55",
      "practice dodecahedron easy, 9 answered, 12 right at first try, "
      "2026-12-23 19:55",
      "practice dodecahedronx easy, 12 answered, 9 right at first try, "
      "2026-12-23 19:55",
      "Quiz level 3, 8 of 10 right, 161.4 s, 2026-12-23 19:50",
      "quiz level 3, 8 of 10 right, 161.4 s, 2026-12-23 19:50\r",
  };
  for (const char* line : bad) {
    Result r;
    EXPECT_FALSE(parse_result(line, &r)) << '"' << line << '"';
  }
}

TEST(RecordFormat, DamagedTextsGiveWhatCanBeReadAndSaySo) {
  // Neither line names a player, and both still count as readable. good2 has 53 characters, so
  // substr(0, 52) below takes just the last digit of its time, leaving "10:0".
  const std::string good1 =
      "quiz level 3, 8 of 10 right, 161.4 s, 2026-12-23 19:50";
  const std::string good2 =
      "quiz level 1, 9 of 10 right, 60.0 s, 2026-12-24 10:00";
  const std::string v = std::string(RECORD_VERSION_LINE) + "\n";
  // "readable" is the number of results still expected from the text, "described" the exact words
  // for the user.
  struct Case {
    const char* what;
    std::string text;
    size_t readable;
    std::string described;
  };
  // The kind of first line decides how much is read. If it is a result, it is read as one and both
  // results are kept; if it names a later version, nothing is read and that line itself counts as
  // unreadable, hence 2 for a text of two lines. A quoted line stops after 60 characters: the 16
  // of "arkenta results " and 44 sevens. The huge text passes the size limit and has no line end,
  // so two reasons are joined, yet the result before it is still read.
  const Case cases[] = {
      {"garbage between results",
       v + good1 + "\n\x01\xff junk\n" + good2 + "\n", 2, "1 unreadable line"},
      {"last line cut short", v + good1 + "\n" + good2.substr(0, 52), 1,
       "its last line is cut short"},
      // Whole but for its line end: what is left of a line may read as
      // another one ("player An" of "player Ann").
      {"no line end at the end", v + good1 + "\n" + good2, 1,
       "its last line is cut short"},
      {"a player's name cut short", v + good1 + "\nplayer An", 1,
       "its last line is cut short"},
      {"no version line", good1 + "\n" + good2 + "\n", 2,
       "its first line is not \"arkenta results 2\" but \"quiz level 3, 8 "
       "of 10 right, 161.4 s, 2026-12-23 19:50\""},
      {"a later version", "arkenta results 3\n" + good1 + "\n", 0,
       "it is of another version (\"arkenta results 3\") and 2 unreadable "
       "lines"},
      // Quoted, a line of the file is cut short and its control bytes shown
      // as "?": nothing reaches the terminal as an escape or a bell.
      {"a later version with control bytes", "arkenta results 9\x1b[2J\a\x9b\n",
       0,
       "it is of another version (\"arkenta results 9?[2J??\") and 1 "
       "unreadable line"},
      {"an 8 MB first line",
       "arkenta results " + std::string(8 << 20, '7') + "\n", 0,
       "it is of another version (\"arkenta results " + std::string(44, '7') +
           "...\") and 1 unreadable line"},
      {"NUL bytes", v + good1 + "\n" + std::string(40, '\0') + "\n", 1,
       "1 unreadable line"},
      {"huge", v + good1 + "\n" + std::string(RECORD_MAX_BYTES, 'x'), 1,
       "it is longer than 16777216 bytes and its last line is cut short"},
  };
  for (const Case& c : cases) {
    const ParsedRecord parsed = parse_record(c.text);
    EXPECT_TRUE(parsed.damaged) << c.what;
    EXPECT_EQ(parsed.results.size(), c.readable) << c.what;
    EXPECT_EQ(describe_damage(parsed), c.described) << c.what;
  }
  // Line ends of other systems' editors, CR LF and CR alone, or a mix,
  // read as LF does.
  for (const char* end : {"\r\n", "\r", "\n"}) {
    const std::string e = end;
    // The first text uses one line end throughout, the second mixes it with LF and CR LF.
    for (const std::string& text :
         {std::string(RECORD_VERSION_LINE) + e + good1 + e + good2 + e,
          std::string(RECORD_VERSION_LINE) + "\n" + good1 + e + good2 +
              "\r\n"}) {
      const ParsedRecord parsed = parse_record(text);
      EXPECT_FALSE(parsed.damaged) << text;
      EXPECT_EQ(parsed.results.size(), 2u) << text;
      // The second text ends in CR LF even when e is LF, so of the six texts just the one with LF
      // alone must leave the flag unset.
      EXPECT_EQ(parsed.other_line_ends, text.find('\r') != std::string::npos);
    }
  }
  // An empty line between two is no result.
  EXPECT_EQ(parse_record(v + good1 + "\r\r" + good2 + "\n").unreadable_lines,
            1);
  // An empty text and a version line with no results are whole records. The version line may even
  // lack its line end, which for a result would count as cut short.
  EXPECT_FALSE(parse_record("").damaged);
  EXPECT_FALSE(parse_record(v).damaged);
  EXPECT_FALSE(parse_record(RECORD_VERSION_LINE).damaged);
}

TEST(RecordFormat, BetterIsMoreRightThenLessTime) {
  const Result eight_fast = quiz(1, 8, 500, "2026-01-01 00:00");
  const Result eight_slow = quiz(1, 8, 900, "2026-01-01 00:00");
  const Result nine_slow = quiz(1, 9, 2000, "2026-01-01 00:00");
  // The number right comes first: 9 right in 200.0 s beats 8 right in 50.0 s. Time decides between
  // equals.
  EXPECT_TRUE(better_quiz_result(nine_slow, eight_fast));
  EXPECT_TRUE(better_quiz_result(eight_fast, eight_slow));
  EXPECT_FALSE(better_quiz_result(eight_slow, eight_fast));
  // A result is not better than its equal, so the comparison is strict.
  EXPECT_FALSE(better_quiz_result(eight_fast, eight_fast));
}

TEST_F(RecordTest, TwoRunsSavingIntoOneRecordKeepEachOthersResults) {
  // Run A reads the record, run B saves meanwhile, then A saves.
  read_record();
  const Result a1 = quiz(1, 7, 1000, "2026-12-23 10:00");
  add_result(a1);

  const std::string before_b = storage.text;
  const Result b1 = quiz(2, 9, 800, "2026-12-23 10:01");
  const Result b2 = practice(1, 1, 4, 3, "2026-12-23 10:02");
  // Run B is played by changing the text behind the record's back. The storage is no journal here,
  // so read_added() refuses and the save has to find B's results by a full read.
  storage.text = format_record({b1, b2});
  storage.exists = true;

  ASSERT_TRUE(save_record());
  EXPECT_EQ(parse_record(storage.text).results,
            (std::vector<Result>{b1, b2, a1}));
  // Stored results come first and the waiting one after them, although a1 has the earliest time:
  // the order is that of saving, not of the clock. What is known in memory takes the same order.
  EXPECT_EQ(known_results(), (std::vector<Result>{b1, b2, a1}));

  // Saving again adds nothing twice.
  const Result a2 = quiz(1, 10, 300, "2026-12-23 10:05");
  add_result(a2);
  ASSERT_TRUE(save_record());
  EXPECT_EQ(parse_record(storage.text).results,
            (std::vector<Result>{b1, b2, a1, a2}));
  EXPECT_FALSE(record_damaged());
  EXPECT_TRUE(storage.aside.empty());
}

TEST_F(RecordTest, SavesReadOnlyWhatWasAddedSinceAndAddOnlyTheirLines) {
  storage.journal = true;
  const Result q1 = quiz(1, 7, 1000, "2026-12-23 10:00");
  const Result a1 = quiz(2, 8, 1000, "2026-12-23 10:01");
  const Result b1 = practice(1, 1, 4, 3, "2026-12-23 10:02");
  const Result a2 = quiz(3, 9, 1000, "2026-12-23 10:03");
  const Result a3 = quiz(4, 9, 1000, "2026-12-23 10:04");
  storage.text = format_record({q1});
  storage.exists = true;
  read_record();
  add_result(a1);
  ASSERT_TRUE(save_record());
  // Another program adds a line meanwhile.
  storage.text += format_result(b1) + "\n";
  add_result(a2);
  ASSERT_TRUE(save_record());
  read_record();
  // The single full read is the first read_record(). Both saves and the last read managed with
  // read_added(), and no replacement means the saves went through append().
  EXPECT_EQ(storage.full_reads, 1);
  EXPECT_EQ(storage.replaces, 0);
  EXPECT_EQ(storage.text, format_record({q1, a1, b1, a2}));
  EXPECT_EQ(known_results(), (std::vector<Result>{q1, a1, b1, a2}));

  // One it left cut short: the whole is read, kept aside and mended before
  // the next line goes on.
  storage.text += "quiz level 2, 3 of";
  // Taken before the save, since the copy kept aside must match the torn text byte for byte.
  const std::string torn = storage.text;
  ::testing::internal::CaptureStderr();
  add_result(a3);
  ASSERT_TRUE(save_record());
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("its last line is cut short"), std::string::npos) << err;
  EXPECT_EQ(storage.full_reads, 2);
  EXPECT_EQ(storage.aside, std::vector<std::string>{torn});
  // The fragment is gone from the record and survives just in the copy; a3 stands on a line of its
  // own.
  EXPECT_EQ(storage.text, format_record({q1, a1, b1, a2, a3}));
}

TEST_F(RecordTest, DamagedRecordIsKeptAsideBeforeItIsWrittenAndToldOnce) {
  const std::string good =
      "quiz level 4, 6 of 10 right, 100.0 s, 2026-12-20 09:00";
  storage.text =
      std::string(RECORD_VERSION_LINE) + "\n" + good + "\nnot a result\n";
  storage.exists = true;
  const std::string original = storage.text;

  ::testing::internal::CaptureStderr();
  // Two reads and a save all meet the same damage, yet the single line end counted in stderr below
  // shows that it is reported once.
  read_record();
  read_record();
  const Result added = quiz(4, 7, 90, "2026-12-23 11:00");
  add_result(added);
  const bool saved = save_record();
  const std::string err = ::testing::internal::GetCapturedStderr();

  ASSERT_TRUE(saved);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("memory"), std::string::npos) << err;
  ASSERT_EQ(storage.aside.size(), 1u);
  EXPECT_EQ(storage.aside[0], original);
  EXPECT_EQ(record_kept_as(), "aside-1");
  // Still true after the mending: it tells that damage was met in this run, not how the text is
  // now.
  EXPECT_TRUE(record_damaged());
  const ParsedRecord now = parse_record(storage.text);
  EXPECT_FALSE(now.damaged);
  ASSERT_EQ(now.results.size(), 2u);
  // The old line named no player; written again, it carries the default one.
  EXPECT_EQ(format_result(now.results[0]), good + ", player Player");
  EXPECT_EQ(now.results[1], added);
}

TEST_F(RecordTest, WhatCannotBeReadOrSetAsideIsNeverWrittenOver) {
  const Result r = quiz(2, 5, 100, "2026-12-23 12:00");
  struct Case {
    const char* what;
    bool unreadable, refuse_aside;
  };
  for (const Case c : {Case{"unreadable", true, false},
                       Case{"cannot be set aside", false, true}}) {
    reset_record();
    // A new storage clears the counters and copies too, so the checks below speak of this case
    // alone.
    storage = MemoryStorage{};
    storage.text = "garbage\n";
    storage.exists = true;
    storage.unreadable = c.unreadable;
    storage.refuse_aside = c.refuse_aside;
    ::testing::internal::CaptureStderr();
    read_record();
    add_result(r);
    EXPECT_FALSE(save_record()) << c.what;
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(storage.replaces, 0) << c.what;
    EXPECT_EQ(storage.text, "garbage\n") << c.what;
    // The failed save does not drop the result. The garbage yields none of its own, so r stands
    // alone in both cases.
    EXPECT_EQ(known_results(), std::vector<Result>{r}) << c.what;
  }
}

TEST_F(RecordTest, ResultsThatCouldNotBeSavedAreSavedByTheNextSave) {
  read_record();
  const Result first = quiz(1, 3, 100, "2026-12-23 12:00");
  const Result second = quiz(1, 4, 100, "2026-12-23 12:10");
  storage.refuse_lock = true;
  add_result(first);
  EXPECT_FALSE(save_record());
  storage.refuse_lock = false;
  storage.refuse_replace = true;
  // Nothing was added since the first failure, so this save tries the same result again and fails
  // at a later step, the writing instead of the lock.
  EXPECT_FALSE(save_record());
  // Two failed saves have neither lost the result nor doubled it.
  EXPECT_EQ(known_results(), std::vector<Result>{first});

  storage.refuse_replace = false;
  add_result(second);
  ASSERT_TRUE(save_record());
  EXPECT_EQ(parse_record(storage.text).results,
            (std::vector<Result>{first, second}));
}

TEST_F(RecordTest, WithoutStorageResultsLiveUntilTheEnd) {
  // Takes back what SetUp() installed: with no storage, reading does no harm, saving reports
  // failure, and results stay known in memory.
  install_record_storage(nullptr);
  read_record();
  const Result r = practice(2, 0, 3, 1, "2026-12-23 12:00");
  add_result(r);
  EXPECT_FALSE(save_record());
  EXPECT_EQ(known_results(), std::vector<Result>{r});
}

}  // namespace
}  // namespace arkenta
