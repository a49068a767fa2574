// The record as a file: where it goes, damaged and foreign files, the names
// beside it taken by links and folders, every way a save can fail (said,
// and tried again), a record at its size limit, and two processes saving
// into one record at once. How a save survives a kill is the file writer's
// test.
#include "record/record_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "files/file_writer.h"
#include "files/save_fault_hook.h"
#include "record/results_record.h"
#include "support/at_once.h"
#include "support/file_contents.h"
#include "support/record_folder.h"
#include "support/temp_folder.h"

namespace arkenta {
namespace {

namespace fs = std::filesystem;

// Builds a quiz result out of 10 questions with a fixed thinking time. The "%.16s" keeps at most
// 16 characters of the time, the exact length of "2026-12-23 10:00", so a longer text is cut
// instead of spilling over.
Result quiz(int level, int right, const char* when) {
  Result r;
  r.kind = RESULT_QUIZ;
  r.quiz_level = static_cast<int16_t>(level);
  r.right = static_cast<int16_t>(right);
  r.asked = 10;
  r.thinking_tenths = 1234;
  std::snprintf(r.when, sizeof r.when, "%.16s", when);
  return r;
}

// Binary mode lets the damaged bytes, NULs and line ends reach the disk unchanged. An existing
// file is replaced, and the stream closes on return, so a save that follows sees the whole text.
void write_file(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Sets environment variables for one test and puts them back afterwards.
class Environment {
 public:
  void set(const char* name, const char* value) {
    // A second set of the same name must not save again, or the test's own value would be taken
    // for the original one.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // An unset variable is kept as nullopt, apart from one set to the empty string, so that the
      // destructor can bring back either state.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Runs at the end of the test's scope, also when an ASSERT returns early, so later tests in this
  // process see the environment as it was.
  ~Environment() {
    for (auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

class RecordFileTest : public RecordFolderTest {
 protected:
  RecordFileTest() : RecordFolderTest("record") {}
};

TEST_F(RecordFileTest, FolderFollowsTheDataHomeConvention) {
  Environment env;
  // The values given to ARKENTA_DATA_HOME, XDG_DATA_HOME and HOME, null meaning unset, and the
  // folder expected from them.
  struct Case {
    const char *own, *xdg, *home, *folder;
  };
  // The rows go down the order of choice. The program's own variable is taken as it stands, while
  // the XDG folder gets "/arkenta" added. An empty own value counts as unset, and a relative XDG
  // path is passed over for HOME. With none of the three, the folder is the empty string.
  const Case cases[] = {
      {"/x/own", "/x/xdg", "/x/home", "/x/own"},
      {nullptr, "/x/xdg", "/x/home", "/x/xdg/arkenta"},
      {"", "/x/xdg", "/x/home", "/x/xdg/arkenta"},
      {nullptr, "relative/xdg", "/x/home", "/x/home/.local/share/arkenta"},
      {nullptr, nullptr, "/x/home", "/x/home/.local/share/arkenta"},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    // All three are set or unset in each pass, so neither the previous row nor the caller's
    // environment can leak into this one.
    env.set("ARKENTA_DATA_HOME", c.own);
    env.set("XDG_DATA_HOME", c.xdg);
    env.set("HOME", c.home);
    EXPECT_EQ(default_record_folder(), c.folder)
        << (c.own ? c.own : "-") << " " << (c.xdg ? c.xdg : "-");
  }
  // No folder at all: nothing is read and nothing can be saved.
  RecordFile nowhere;
  // With no results there is nothing to store, which counts as success. One result and nowhere to
  // put it is a failure.
  EXPECT_TRUE(save_run(&nowhere, {}));
  EXPECT_FALSE(save_run(&nowhere, {quiz(1, 1, "2026-12-23 10:00")}));
}

TEST_F(RecordFileTest, FirstSaveMakesThePrivateFolderAndTheRecord) {
  // Two levels below dir, and the test creates neither, so the save has to make the parent as
  // well.
  folder = dir / "share" / "arkenta";
  RecordFile file(folder.string());
  const Result r = quiz(2, 6, "2026-12-23 10:00");
  ASSERT_TRUE(save_run(&file, {r}));
  EXPECT_EQ(read_file(record()), format_record({r}));
  // Compared over all permission bits, so a single bit for group or others fails the test.
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all,
            fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(folder / "results.txt.new"));

  // The next run finds it.
  RecordFile again(folder.string());
  // Memory is cleared first, so the result found below must have come from the file.
  reset_record();
  install_record_storage(&again);
  read_record();
  EXPECT_EQ(known_results(), std::vector<Result>{r});
}

TEST_F(RecordFileTest, DamagedFilesAreKeptAsideWholeAndTheirResultsKept) {
  const std::string good =
      "quiz level 3, 8 of 10 right, 161.4 s, 2026-12-23 19:50";
  const std::string v = std::string(RECORD_VERSION_LINE) + "\n";
  struct Case {
    const char* what;
    std::string text;
    // How many results can still be read out of the damaged text. Player lines count as results
    // too.
    size_t readable;
  };
  // The garbage needs its length of 11 given, as it ends in NULs that would otherwise end the
  // string early. In the row with the bad name, the quiz line and "player Ann" are readable, hence
  // 2, and the encoded surrogate ED A0 80 is dropped. E0 80 AF is an overlong form of "/", so that
  // player line is lost and 1 remains. A foreign version line makes even the good line below it
  // count for nothing.
  const Case cases[] = {
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), 0},
      {"cut short", v + good + "\n" + good.substr(0, 20), 1},
      {"bad line", v + "quiz level 9, 1 of 2 right\n" + good + "\n", 1},
      {"foreign version", "arkenta results 7\n" + good + "\n", 0},
      {"a name that is no UTF-8",
       v + good + "\nplayer Ann\nplayer \xed\xa0\x80\n", 2},
      {"an overlong name", v + good + "\nplayer \xe0\x80\xaf" + "Ann\n", 1},
      {"huge",
       v + good + "\n" + std::string(RECORD_MAX_BYTES + 100, 'z') + "\n", 1},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    write_file(record(), c.text);
    RecordFile file(folder.string());
    const Result added = quiz(5, 10, "2026-12-24 08:00");

    ::testing::internal::CaptureStderr();
    const bool saved = save_run(&file, {added});
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(saved) << c.what;
    // The user must be told which file was damaged, so the message has to hold the record's full
    // path.
    EXPECT_NE(err.find(record().string()), std::string::npos) << c.what << err;

    // The original bytes, whole, under another name.
    const fs::path aside = record_kept_as();
    EXPECT_EQ(aside.parent_path(), folder) << c.what;
    EXPECT_EQ(aside.filename().string().rfind("results.txt.damaged-", 0), 0u)
        << c.what << " " << aside;
    EXPECT_EQ(read_file(aside), c.text) << c.what;

    const ParsedRecord now = parse_record(read_file(record()));
    EXPECT_FALSE(now.damaged) << c.what;
    // The recovered results plus the new one: the row with the bad name gives 2 + 1 = 3. The new
    // one comes last, after those recovered.
    ASSERT_EQ(now.results.size(), c.readable + 1) << c.what;
    EXPECT_EQ(now.results.back(), added) << c.what;
  }
}

TEST_F(RecordFileTest, ARecordThatIsNoFileIsNeitherReadNorReplaced) {
  const Result r = quiz(1, 1, "2026-12-23 10:00");
  fs::create_directories(folder);
  // Opening a FIFO for reading normally blocks until some process opens it for writing, and here
  // none does.
  ASSERT_EQ(mkfifo(record().c_str(), 0600), 0);
  RecordFile fifo_file(folder.string());
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(save_run(&fifo_file, {r}));  // must not hang on the FIFO
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot read"), std::string::npos) << err;
  EXPECT_TRUE(fs::is_fifo(record()));

  fs::remove(record());
  fs::create_directories(record());
  RecordFile dir_file(folder.string());
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(save_run(&dir_file, {r}));
  ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(fs::is_directory(record()));
  // The result stays in memory although the save failed. It is there once, not twice, so the
  // second run did not add to what the first one held.
  EXPECT_EQ(known_results(), std::vector<Result>{r});
}

TEST_F(RecordFileTest, NamesBesideTheRecordNeverLeadASaveElsewhere) {
  const fs::path outside = dir / "outside";
  const Result r = quiz(1, 1, "2026-12-23 10:00");
  struct Case {
    const char* name;
    const char* as;  // "link", "folder" or "dangling"
    bool saved;
  };
  // A link in the place of results.txt.new does not stop a save, whether or not it leads anywhere,
  // but a folder there does. At results.lock each of the three makes the save fail.
  const Case cases[] = {
      {"results.txt.new", "link", true},
      {"results.txt.new", "folder", false},
      {"results.txt.new", "dangling", true},
      {"results.lock", "link", false},
      {"results.lock", "folder", false},
      {"results.lock", "dangling", false},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder);
    fs::remove_all(outside);
    fs::create_directories(folder);
    const fs::path name = folder / c.name;
    const std::string as = c.as;
    if (as == "folder") {
      fs::create_directory(name);
    } else {
      // For "dangling" the target is left unmade, and the remove_all above makes sure none is left
      // from an earlier row.
      if (as == "link") write_file(outside, "someone else's");
      fs::create_symlink(outside, name);
    }
    RecordFile file(folder.string());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(save_run(&file, {r}), c.saved) << c.name << " " << c.as;
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Silent exactly when saved: a success prints nothing, and a failure has to say something.
    EXPECT_EQ(err.empty(), c.saved) << err;
    // The link's target untouched, or never made.
    if (as == "link") {
      EXPECT_EQ(read_file(outside), "someone else's") << c.name;
    }
    if (as == "dangling") {
      EXPECT_FALSE(fs::exists(outside)) << c.name;
    }
    if (c.saved) {
      EXPECT_EQ(read_file(record()), format_record({r})) << c.name;
    }
    // Had the save written through the link and then renamed it into place, the record itself
    // would now be a link.
    EXPECT_FALSE(fs::is_symlink(record()));
  }

  // A link at the record itself (into a synced folder, say) is written
  // through to its target, and stays a link.
  fs::remove_all(folder);
  fs::create_directories(folder);
  // A valid record without results, so the save finds nothing damaged to set aside.
  write_file(outside, format_record({}));
  fs::create_symlink(outside, record());
  RecordFile file(folder.string());
  ASSERT_TRUE(save_run(&file, {r}));
  EXPECT_TRUE(fs::is_symlink(record()));
  EXPECT_EQ(read_file(outside), format_record({r}));
}

// Stands in for a full disk: the step called "write" fails with ENOSPC, and 0 lets the other steps
// go on.
int fail_writes_with_no_space(const char* step) {
  return std::strcmp(step, "write") == 0 ? ENOSPC : 0;
}

TEST_F(RecordFileTest, EveryWayASaveFailsIsSaidAndTriedAgain) {
  const fs::path data_home = dir / "home";
  struct Case {
    const char* what;
    std::function<void()> make;  // makes the save fail
    std::function<void()> mend;
    const char* reason;  // in the line on stderr
    // Set where the failure rests on folder permissions, which do not bind root. Rows that leave
    // it out get false.
    bool as_ordinary_user = false;
  };
  // Declared outside the table because one lambda opens the descriptor and another closes it; both
  // capture it by reference.
  int lock_holder = -1;
  const Case cases[] = {
      {"a read-only folder",
       [&] {
         fs::create_directories(data_home);
         fs::permissions(data_home,
                         fs::perms::owner_read | fs::perms::owner_exec);
       },
       [&] { fs::permissions(data_home, fs::perms::owner_all); },
       "Permission denied", true},
      {"a full disk", [] { save_fault_hook = fail_writes_with_no_space; },
       [] { save_fault_hook = nullptr; }, "No space left on device"},
      {"a lock that is a folder",
       [&] { fs::create_directories(data_home / "results.lock"); },
       [&] { fs::remove(data_home / "results.lock"); }, "Is a directory"},
      {"a lock held elsewhere",
       [&] {
         fs::create_directories(data_home);
         lock_holder = open((data_home / "results.lock").c_str(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
         // A flock lock belongs to the open file description, so a second open of the same file
         // conflicts even within one process. That lets the test itself play the other program,
         // and closing the descriptor gives the lock up.
         flock(lock_holder, LOCK_EX);
       },
       [&] { close(lock_holder); }, "held by another program"},
      {"a data home that is a file", [&] { write_file(data_home, "x"); },
       [&] { fs::remove(data_home); }, "Not a directory"},
      // Even root: a file made read-only is not to be written.
      {"a read-only record",
       [&] {
         fs::create_directories(data_home);
         write_file(data_home / RECORD_FILE_NAME, format_record({}));
         fs::permissions(data_home / RECORD_FILE_NAME,
                         fs::perms::owner_read | fs::perms::group_read);
       },
       [&] {
         fs::permissions(data_home / RECORD_FILE_NAME,
                         fs::perms::owner_read | fs::perms::owner_write);
       },
       "Permission denied"},
      {"a read-only version 1 record",
       [&] {
         fs::create_directories(data_home);
         write_file(data_home / RECORD_FILE_NAME, "arkenta results 1\n");
         fs::permissions(data_home / RECORD_FILE_NAME, fs::perms::owner_read);
       },
       [&] {
         fs::permissions(data_home / RECORD_FILE_NAME,
                         fs::perms::owner_read | fs::perms::owner_write);
       },
       "Permission denied"},
  };
  const Result first = quiz(1, 3, "2026-12-23 12:00");
  const Result second = quiz(1, 4, "2026-12-23 12:10");
  // What went wrong in one case, or nothing.
  const auto run_case = [&](const Case& c) -> std::string {
    // Problems are returned as text instead of reported with EXPECT, because this may run in a
    // forked child, whose test failures would not reach the parent.
    RecordFile file(data_home.string());
    ::testing::internal::CaptureStderr();
    const bool saved = save_run(&file, {first});
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (saved) return "saved";
    // Exactly one line on stderr, holding both the system's reason and the count of results kept.
    if (std::count(err.begin(), err.end(), '\n') != 1 ||
        err.find(c.reason) == std::string::npos ||
        err.find("1 result is kept to be saved again") == std::string::npos)
      return "said " + err;
    if (unsaved_result_count() != 1 ||
        known_results() != std::vector<Result>{first})
      return "the result is not kept";
    // Mended, the next save stores both.
    c.mend();
    // The same run goes on with the same file, so this save has to write the result that failed
    // earlier as well as the new one, in that order.
    add_result(second);
    if (!save_record() || unsaved_result_count() != 0 ||
        read_file(data_home / RECORD_FILE_NAME) !=
            format_record({first, second}))
      return "not saved again";
    return "";
  };
  for (const Case& c : cases) {
    fs::remove_all(data_home);
    // Runs in the parent, before any fork, so under root the folder is made by root and then
    // handed over.
    c.make();
    if (c.as_ordinary_user && geteuid() == 0) {
      // Root writes every folder: the case runs as an ordinary user who
      // owns the folder (and so can mend it).
      fs::permissions(dir, fs::perms::others_exec, fs::perm_options::add);
      ASSERT_EQ(chown(data_home.c_str(), 65534, 65534), 0);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // The group goes first: after setuid the process would no longer have the right to change
        // it. Exit code 3 tells this failure from a failed case, which gives 1.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        const std::string wrong = run_case(c);
        if (!wrong.empty()) std::fprintf(stderr, "%s\n", wrong.c_str());
        // _exit skips the exit handlers and the rest of the test program, which belong to the
        // parent.
        _exit(wrong.empty() ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      // A child ended by a signal fails as well, not just one with a nonzero exit code.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what;
    } else {
      EXPECT_EQ(run_case(c), "") << c.what;
    }
    fs::remove_all(data_home);
  }
}

TEST_F(RecordFileTest, ARecordAtItsLimitKeepsTheNewestAndArchivesTheRest) {
  // Results up to just under the limit.
  const Result old_result = quiz(3, 5, "2026-11-01 10:00");
  const size_t line = format_result(old_result).size() + 1;
  // Whole lines that fit after the version line and its newline; the division drops the remainder.
  size_t count =
      (RECORD_MAX_BYTES - std::strlen(RECORD_VERSION_LINE) - 1) / line;
  std::vector<Result> old_results(count, old_result);
  // The only player lines are among the oldest: they must stay.
  Result ann, ben;
  ann.kind = ben.kind = RESULT_PLAYER;
  ann.player = "Ann";
  ben.player = "Ben";
  // The order is Ben, Ann, Ben, so Ann's latest line comes before Ben's latest, and Ben is the
  // current player.
  old_results[0] = ben;
  old_results[1] = ann;
  old_results[2] = ben;
  // Shorter lines: room for more.
  for (size_t size = format_record(old_results).size();
       size + line <= RECORD_MAX_BYTES; size += line) {
    // Each turn adds exactly one line's bytes, and the loop ends when another would pass the
    // limit.
    old_results.push_back(old_result);
    ++count;
  }
  fs::create_directories(folder);
  write_file(record(), format_record(old_results));
  // One more line of this length does not fit, so the save below cannot simply append.
  ASSERT_GT(format_record(old_results).size() + line, RECORD_MAX_BYTES);

  const Result newest = quiz(5, 10, "2026-12-24 08:00");
  RecordFile file(folder.string());
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(save_run(&file, {newest}));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("reached its limit"), std::string::npos) << err;

  const std::string text = read_file(record());
  EXPECT_LE(text.size(), RECORD_KEEP_BYTES);
  reset_record();
  read_record();
  EXPECT_FALSE(record_damaged());
  // Stops the test here if nothing was read, since back() on an empty vector is undefined.
  ASSERT_FALSE(known_results().empty());
  EXPECT_EQ(known_results().back(), newest);
  // Each player's latest line, in their order: Ben plays on.
  ASSERT_GE(known_results().size(), 2u);
  EXPECT_EQ(known_results()[0], ann);
  EXPECT_EQ(known_results()[1], ben);
  EXPECT_TRUE(player_named());
  EXPECT_EQ(current_player(), "Ben");

  // The oldest, in a readable record of their own beside it: none lost.
  size_t archived = 0;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("results.txt.archive-", 0) != 0) continue;
    const ParsedRecord parsed = parse_record(read_file(e.path()));
    EXPECT_FALSE(parsed.damaged);
    archived += parsed.results.size();
  }
  // The two player lines kept at the front are copies, and their originals are counted in the
  // archive too. With 100 old lines of which the newest 40 stay, the archive has 60 and the record
  // 40 + 2 + 1 = 43, and 103 is 100 + 1 + 2.
  EXPECT_EQ(archived + known_results().size(), count + 1 + 2);
}

TEST_F(RecordFileTest, TwoProcessesSavingAtOnceLoseNothing) {
  constexpr int SAVES = 25;
  ASSERT_TRUE(run_at_once(2, [&](int c) {
    // Each save is one result, like a program saving after each quiz.
    RecordFile file(folder.string());
    // Each process starts its own run on its own RecordFile, so the two meet in the file and not
    // in memory.
    start_run(&file);
    bool ok = true;
    for (int i = 0; i < SAVES; ++i) {
      char when[40];
      // The day marks the process, 10 or 11, and the minute counts its saves from 00 to 24.
      std::snprintf(when, sizeof when, "2026-12-%02d 10:%02d", 10 + c, i);
      // The level also carries the process number, for the check below. i % 11 keeps the right
      // answers within 0 to 10 of the 10 asked; save 24 gives 2.
      add_result(quiz(c + 1, i % 11, when));
      // save_record stands before the && so that it still runs after an earlier save has failed.
      ok = save_record() && ok;
    }
    return ok;
  }));
  const ParsedRecord all = parse_record(read_file(record()));
  EXPECT_FALSE(all.damaged);
  ASSERT_EQ(all.results.size(), 2u * SAVES);
  // Each process's results in its own order.
  int next[2] = {0, 0};
  for (const Result& r : all.results) {
    // Undoes the c + 1 above. The two processes may interleave in any way, but each one's minutes
    // must run 00, 01, 02 without a gap or a repeat, which next[c] follows.
    const int c = r.quiz_level - 1;
    char when[40];
    std::snprintf(when, sizeof when, "2026-12-%02d 10:%02d", 10 + c, next[c]);
    EXPECT_STREQ(r.when, when);
    ++next[c];
  }
  EXPECT_EQ(next[0], SAVES);
  EXPECT_EQ(next[1], SAVES);
}

}  // namespace
}  // namespace arkenta
