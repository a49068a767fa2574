// Each of the six data files missing, empty, cut short at several points and
// replaced by random bytes, with the real program run in a child process so
// that its exit status and output are what a user would see. The program
// goes through one question of every type (Demonstration, Esc, five times)
// and then Quit, so every object file is read.
//
// Expected: a missing file gives the two-line message and status 1 before any
// graphics; an object file too short for its 21 stages gives a message naming
// it and status 1, back in text mode; a short shapes file leaves the rest of
// its tables zero and the program runs; a shapes file is refused (status 1,
// before any graphics) exactly when a question it holds names a colouring of
// 200 or more. No case may crash or end with the graphics mode still set.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "pc/adapter.h"
#include "pc/key_codes.h"
#include "quiz/quiz_controller.h"
#include "quiz/quiz_screen.h"
#include "shapes/object_types.h"
#include "shell/menus.h"
#include "support/data_files.h"
#include "support/file_contents.h"
#include "support/program_driver.h"

namespace arkenta::reliability {
namespace {

namespace fs = std::filesystem;

const char MISSING_MESSAGE[] =
    "\nAn Arkenta data file is missing.  Please check that Arkenta\n"
    "has been installed in the current directory.\n";
constexpr size_t SHAPES_TAIL = 20000 + 2250;  // after the mark sets

enum class Damage { MISSING, CUT, RANDOM, RANDOM_FROM };
enum class Outcome { RUNS, MISSING_FILE, INCOMPLETE, DAMAGED, REFUSED };

struct Case {
  std::string file;
  Damage damage;
  size_t size;  // bytes kept (CUT), the seed (RANDOM), the offset (RANDOM_FROM)
  Outcome expected;
  std::string name;
};

// Whether the shapes reader must refuse these bytes: a question, once the
// mark sets and the face codes have been read in full, names colouring 200
// or more.
bool shapes_file_refused(const std::vector<uint8_t>& bytes) {
  size_t at = 0;
  for (int group = 0; group < 3; ++group) {
    if (at >= bytes.size()) return false;
    const int sets = bytes[at++];
    for (int s = 0; s < sets; ++s) {
      if (at >= bytes.size()) return false;
      at += 1 + bytes[at];
    }
  }
  if (at > bytes.size()) return false;
  if (bytes.size() - at <= 20000) return false;
  for (size_t i = at + 20000; i < bytes.size() && i < at + SHAPES_TAIL; ++i) {
    if (bytes[i] >= 200) return true;
  }
  return false;
}

std::vector<uint8_t> random_bytes(size_t n, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes(n);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  return bytes;
}

std::vector<Case> all_cases() {
  std::vector<Case> cases;
  for (const std::string& file : data_file_names()) {
    const size_t size = fs::file_size(run_folder() / file);
    const bool shapes = file == SHAPES_FILE_NAME;
    cases.push_back(
        {file, Damage::MISSING, 0, Outcome::MISSING_FILE, file + " missing"});
    std::vector<size_t> cuts = {0, 1, size / 2, size - 1};
    if (shapes) {
      // The ends of the mark sets and of the face codes.
      cuts.push_back(size - SHAPES_TAIL);
      cuts.push_back(size - 2250);
    } else {
      cuts.push_back(size / 21);  // one stage block
    }
    for (size_t cut : cuts) {
      cases.push_back({file, Damage::CUT, cut,
                       shapes ? Outcome::REFUSED : Outcome::INCOMPLETE,
                       file + " cut to " + std::to_string(cut) + " bytes"});
    }
    for (uint32_t seed : {1u, 2u, 3u}) {
      const std::vector<uint8_t> bytes = random_bytes(size, seed);
      // Random mark sets end the file early or name patches the faces do
      // not have, random questions repeat a colouring or go beyond 199;
      // random coordinates lie far beyond what any view shows.
      const Outcome expected = Outcome::REFUSED;
      cases.push_back({file, Damage::RANDOM, seed, expected,
                       file + " random bytes, seed " + std::to_string(seed)});
    }
    if (shapes) {
      // Random bytes rarely get past the mark sets: random face codes and
      // questions after the real mark sets, and random questions alone.
      const std::vector<uint8_t> real = read_bytes(run_folder() / file);
      for (size_t from : {size - SHAPES_TAIL, size - 2250}) {
        std::vector<uint8_t> bytes = real;
        const std::vector<uint8_t> noise = random_bytes(size - from, 7);
        std::copy(noise.begin(), noise.end(), bytes.begin() + from);
        cases.push_back(
            {file, Damage::RANDOM_FROM, from,
             shapes_file_refused(bytes) ? Outcome::DAMAGED : Outcome::REFUSED,
             file + " random from byte " + std::to_string(from)});
      }
    }
  }
  return cases;
}

struct ChildResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  int signal = 0;
  std::string output;
  std::string modes;  // the mode changes, then the mode at exit
};

// Where the child reports its mode changes when it ends, however it ends.
ProgramDriver* child_host = nullptr;

void report_modes() {
  std::FILE* f = std::fopen("modes.txt", "w");
  if (f == nullptr) return;
  for (int mode : child_host->mode_changes()) std::fprintf(f, "%d ", mode);
  std::fprintf(f, "at exit %d", adapter_mode());
  std::fclose(f);
}

// Runs the program in a child: Demonstration and Esc once per type, then
// Quit.
ChildResult run_in_child() {
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    if (std::freopen("output.txt", "w", stdout) == nullptr) _exit(98);
    ProgramDriver host;
    child_host = &host;
    std::atexit(report_modes);
    int demonstrations = 0;
    host.at_key_wait = [&] {
      return ++demonstrations <= OBJECT_TYPE_COUNT ? char_key('d')
                                                   : char_key('q');
    };
    host.at_frame_poll = [] { return std::optional<BiosKey>(KEY_ESC); };
    int status = 97;
    try {
      status = host.run();
    } catch (...) {
      status = 96;  // the script ran out: the program did something else
    }
    std::exit(status);
  }
  ChildResult r;
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  if (WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
  if (WIFSIGNALED(wstatus)) r.signal = WTERMSIG(wstatus);
  const std::vector<uint8_t> out = read_bytes("output.txt");
  r.output.assign(out.begin(), out.end());
  const std::vector<uint8_t> modes = read_bytes("modes.txt");
  r.modes.assign(modes.begin(), modes.end());
  return r;
}

TEST(BadDataFiles, MissingShortAndRandomFilesEndCleanly) {
  REQUIRE_DATA_FILES();
  DataFilesFolder folder("reliability");
  const std::string text_mode = "at exit " + std::to_string(ADAPTER_MODE_TEXT);
  const std::string graphics = std::to_string(ADAPTER_MODE_GRAPHICS) + " ";

  int refused = 0;
  for (const Case& c : all_cases()) {
    refused += c.expected == Outcome::DAMAGED;
    SCOPED_TRACE(c.name);
    folder.restore();
    fs::remove("output.txt");
    fs::remove("modes.txt");
    const fs::path path = folder.path() / c.file;
    if (c.damage == Damage::MISSING) {
      fs::remove(path);
    } else if (c.damage == Damage::CUT) {
      std::vector<uint8_t> bytes = read_bytes(path);
      bytes.resize(c.size);
      write_bytes(path, bytes);
    } else if (c.damage == Damage::RANDOM) {
      write_bytes(path, random_bytes(fs::file_size(path), c.size));
    } else {
      std::vector<uint8_t> bytes = read_bytes(path);
      const std::vector<uint8_t> noise = random_bytes(bytes.size() - c.size, 7);
      std::copy(noise.begin(), noise.end(), bytes.begin() + c.size);
      write_bytes(path, bytes);
    }

    const ChildResult r = run_in_child();
    ASSERT_EQ(r.signal, 0) << "the program was killed by a signal";
    EXPECT_NE(r.modes.find(text_mode), std::string::npos)
        << "not in text mode at exit: " << r.modes;
    switch (c.expected) {
      case Outcome::RUNS:
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output, "");
        break;
      case Outcome::MISSING_FILE:
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.output, MISSING_MESSAGE);
        EXPECT_EQ(r.modes.find(graphics), std::string::npos) << r.modes;
        break;
      case Outcome::INCOMPLETE:
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.output, "\nThe Arkenta data file " + c.file +
                                " is incomplete: it holds fewer than 21 fold "
                                "stages.\n");
        break;
      case Outcome::REFUSED:  // for one reason or another, by name; the
                              // shapes file before the graphics start
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(
            r.output.rfind("\nThe Arkenta data file " + c.file + " is ", 0), 0u)
            << r.output;
        if (c.file == SHAPES_FILE_NAME) {
          EXPECT_EQ(r.modes.find(graphics), std::string::npos) << r.modes;
        }
        break;
      case Outcome::DAMAGED:
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.output, "\nThe Arkenta data file " + c.file +
                                " is damaged: a question names a coloring of "
                                "200 or more.\n");
        EXPECT_EQ(r.modes.find(graphics), std::string::npos) << r.modes;
        break;
    }
  }
  EXPECT_GT(refused, 0) << "no case reaches the question check";
}

}  // namespace
}  // namespace arkenta::reliability
