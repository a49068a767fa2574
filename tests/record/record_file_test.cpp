// The record as a file: where it goes, a process killed at every step of a
// save, damaged and foreign files, folders that cannot be written, and two
// processes saving into one record at once.
#include "record/record_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "record/results_record.h"
#include "support/temp_folder.h"

namespace arkenta {
namespace {

namespace fs = std::filesystem;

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

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Sets environment variables for one test and puts them back afterwards.
class Environment {
 public:
  void set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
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

class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_record(); }
  void TearDown() override {
    install_record_storage(nullptr);
    reset_record();
    record_file_step_hook = nullptr;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
  }
  fs::path record() const { return folder / RECORD_FILE_NAME; }

  // One run of the program: reads the record, adds results, saves.
  bool save_run(RecordFile* file, std::initializer_list<Result> results) {
    reset_record();
    install_record_storage(file);
    read_record();
    for (const Result& r : results) add_result(r);
    return save_record();
  }

  const TempFolder temp{"record", TempFolder::Enter::NO};
  const fs::path& dir = temp.path();
  fs::path folder = dir / "data";
};

TEST_F(RecordFileTest, FolderFollowsTheDataHomeConvention) {
  Environment env;
  struct Case {
    const char *own, *xdg, *home, *folder;
  };
  const Case cases[] = {
      {"/x/own", "/x/xdg", "/x/home", "/x/own"},
      {nullptr, "/x/xdg", "/x/home", "/x/xdg/arkenta"},
      {"", "/x/xdg", "/x/home", "/x/xdg/arkenta"},
      {nullptr, "relative/xdg", "/x/home", "/x/home/.local/share/arkenta"},
      {nullptr, nullptr, "/x/home", "/x/home/.local/share/arkenta"},
      {nullptr, nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    env.set("ARKENTA_DATA_HOME", c.own);
    env.set("XDG_DATA_HOME", c.xdg);
    env.set("HOME", c.home);
    EXPECT_EQ(default_record_folder(), c.folder)
        << (c.own ? c.own : "-") << " " << (c.xdg ? c.xdg : "-");
  }
  // No folder at all: nothing is read and nothing can be saved.
  RecordFile nowhere;
  EXPECT_TRUE(save_run(&nowhere, {}));
  EXPECT_FALSE(save_run(&nowhere, {quiz(1, 1, "2026-12-23 10:00")}));
}

TEST_F(RecordFileTest, FirstSaveMakesThePrivateFolderAndTheRecord) {
  folder = dir / "share" / "arkenta";
  RecordFile file(folder.string());
  const Result r = quiz(2, 6, "2026-12-23 10:00");
  ASSERT_TRUE(save_run(&file, {r}));
  EXPECT_EQ(read_file(record()), format_record({r}));
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all,
            fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(folder / "results.txt.new"));

  // The next run finds it.
  RecordFile again(folder.string());
  reset_record();
  install_record_storage(&again);
  read_record();
  EXPECT_EQ(known_results(), std::vector<Result>{r});
}

// The step at which the child process is killed.
const char* kill_at_step = nullptr;
void kill_at(const char* step) {
  if (std::strcmp(step, kill_at_step) == 0) raise(SIGKILL);
}

TEST_F(RecordFileTest, KilledAtAnyStepOfASaveLeavesTheOldOrTheNewRecord) {
  const Result old_result = quiz(1, 5, "2026-12-23 09:00");
  const Result new_result = quiz(1, 9, "2026-12-23 09:30");
  struct Case {
    const char* step;
    bool new_record;
  };
  const Case cases[] = {{"temp-opened", false},
                        {"temp-half-written", false},
                        {"temp-synced", false},
                        {"renamed", true}};
  for (const Case& c : cases) {
    fs::remove_all(folder);
    RecordFile file(folder.string());
    ASSERT_TRUE(save_run(&file, {old_result}));
    const std::string old_text = read_file(record());

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      kill_at_step = c.step;
      record_file_step_hook = kill_at;
      save_run(&file, {new_result});
      _exit(0);  // not reached: killed at the step
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << c.step;

    const std::string text = read_file(record());
    const std::vector<Result> expected =
        c.new_record ? std::vector<Result>{old_result, new_result}
                     : std::vector<Result>{old_result};
    EXPECT_EQ(text, format_record(expected)) << c.step;

    // The next run saves over whatever the killed one left beside it.
    const Result later = quiz(2, 7, "2026-12-23 10:00");
    RecordFile next(folder.string());
    ASSERT_TRUE(save_run(&next, {later})) << c.step;
    std::vector<Result> now = expected;
    now.push_back(later);
    EXPECT_EQ(read_file(record()), format_record(now)) << c.step;
    EXPECT_FALSE(fs::exists(folder / "results.txt.new")) << c.step;
  }
}

TEST_F(RecordFileTest, DamagedFilesAreKeptAsideWholeAndTheirResultsKept) {
  const std::string good =
      "quiz level 3, 8 of 10 right, 161.4 s, 2026-12-23 19:50";
  const std::string v = std::string(RECORD_VERSION_LINE) + "\n";
  struct Case {
    const char* what;
    std::string text;
    size_t readable;
  };
  const Case cases[] = {
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), 0},
      {"cut short", v + good + "\n" + good.substr(0, 20), 1},
      {"bad line", v + "quiz level 9, 1 of 2 right\n" + good + "\n", 1},
      {"foreign version", "arkenta results 7\n" + good + "\n", 0},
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
    EXPECT_NE(err.find(record().string()), std::string::npos) << c.what << err;

    // The original bytes, whole, under another name.
    const fs::path aside = record_kept_as();
    EXPECT_EQ(aside.parent_path(), folder) << c.what;
    EXPECT_EQ(aside.filename().string().rfind("results.txt.damaged-", 0), 0u)
        << c.what << " " << aside;
    EXPECT_EQ(read_file(aside), c.text) << c.what;

    const ParsedRecord now = parse_record(read_file(record()));
    EXPECT_FALSE(now.damaged) << c.what;
    ASSERT_EQ(now.results.size(), c.readable + 1) << c.what;
    EXPECT_EQ(now.results.back(), added) << c.what;
  }
}

TEST_F(RecordFileTest, ARecordThatIsNoFileIsNeitherReadNorReplaced) {
  const Result r = quiz(1, 1, "2026-12-23 10:00");
  fs::create_directories(folder);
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
  EXPECT_EQ(known_results(), std::vector<Result>{r});
}

TEST_F(RecordFileTest, FoldersThatCannotBeWrittenFailTheSaveOnly) {
  const Result r = quiz(1, 1, "2026-12-23 10:00");
  write_file(dir / "a-file", "x");
  // Below a regular file: no folder can be made, not even by root.
  RecordFile below_file((dir / "a-file" / "arkenta").string());
  EXPECT_FALSE(save_run(&below_file, {r}));
  EXPECT_EQ(known_results(), std::vector<Result>{r});

  if (geteuid() != 0) {
    fs::create_directories(folder);
    const Result old = quiz(2, 2, "2026-12-23 09:00");
    RecordFile file(folder.string());
    ASSERT_TRUE(save_run(&file, {old}));
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(save_run(&file, {r}));
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(read_file(record()), format_record({old}));
  }
}

TEST_F(RecordFileTest, TwoProcessesSavingAtOnceLoseNothing) {
  constexpr int SAVES = 25;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      // Each save is one result, like a program saving after each quiz.
      RecordFile file(folder.string());
      reset_record();
      install_record_storage(&file);
      read_record();
      bool ok = true;
      for (int i = 0; i < SAVES; ++i) {
        char when[40];
        std::snprintf(when, sizeof when, "2026-12-%02d 10:%02d", 10 + c, i);
        add_result(quiz(c + 1, i % 11, when));
        ok = save_record() && ok;
      }
      _exit(ok ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const ParsedRecord all = parse_record(read_file(record()));
  EXPECT_FALSE(all.damaged);
  ASSERT_EQ(all.results.size(), 2u * SAVES);
  // Each process's results in its own order.
  int next[2] = {0, 0};
  for (const Result& r : all.results) {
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
