// The demonstration's frames, byte for byte. Whole sessions run through the
// program's entry point on the scripted host, with the generated data files
// and a fixed calendar (so a fixed question order). Every presented frame -
// its 640 x 350 colour indices, its 16 palette values and the virtual time it
// was presented at - goes into one digest per session, together with the
// mode changes and the exit status.
//
// The constants in SESSIONS are the digests of the demonstration as it is.
// They may change only when the demonstration itself is changed on purpose,
// and it must not be: a refactoring that moves one pixel, one colour or one
// frame in time fails here. To regenerate them after such a deliberate
// change (and only then), run
//     build/tests/test_demonstration_frames --print
// and paste the printed lines into SESSIONS.
//
// Each session runs in a process of its own (this program started again
// with --session N), so it starts from the state a freshly started program
// has, whatever ran before it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pc/key_codes.h"
#include "support/data_files.h"
#include "support/program_driver.h"
#include "support/quiz_answers.h"

namespace arkenta {
namespace {

// 64-bit FNV-1a.
struct Digest {
  uint64_t value = 0xcbf29ce484222325ull;
  void add(const uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      value ^= bytes[i];
      value *= 0x100000001b3ull;
    }
  }
  void add(uint64_t v) {
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(v >> (8 * i));
    add(bytes, 8);
  }
};

// What a scripted action presses: fixed keys, or the keys that answer the
// question on view right or wrong (worked out when the action is due, from
// where the bar is and which slot holds the right solid).
enum class Answer { None, Right, Wrong };

struct Action {
  double at;  // virtual seconds
  std::vector<BiosKey> keys;
  Answer answer = Answer::None;
};

struct Session {
  const char* name;
  uint32_t calendar_seconds;
  std::vector<Action> actions;
  // Today's results.
  int64_t frames;
  uint64_t digest;
};

Action keys_at(double at, std::vector<BiosKey> keys) {
  return Action{at, std::move(keys)};
}
Action answer_at(double at, Answer answer) { return Action{at, {}, answer}; }

// Session times are far enough apart that every key lands where it is
// meant to: in the menus, an information screen, the question loop, or the
// fold-up animation. The menus and screens wait without a deadline, so their
// keys arrive at once whatever the time; the quiz runs at 20 frames a
// second, a message pause lasts 1.5 or 2 s and the animation 4.5 s.
const std::vector<Session>& sessions() {
  static const std::vector<Session> all = {
      {"menus, information screens and notices",
       1234567,
       {
           // Control opens at start-up; move through it and wrap.
           keys_at(1, {KEY_DOWN}),
           keys_at(2, {KEY_DOWN}),
           keys_at(3, {KEY_UP}),
           keys_at(4, {KEY_END}),
           keys_at(5, {KEY_DOWN}),  // wraps to the top
           keys_at(6, {KEY_PGDN}),
           keys_at(7, {KEY_HOME}),
           keys_at(8, {KEY_UP}),  // wraps to the bottom
           keys_at(9, {KEY_PGUP}),
           // Each information screen, back with any key.
           keys_at(10, {KEY_ENTER}),  // About
           keys_at(11, {char_key('x')}),
           keys_at(12, {char_key('i')}),  // Instructions
           keys_at(13, {KEY_ENTER}),
           keys_at(14, {char_key('O')}),  // Ordering Info
           keys_at(15, {KEY_ESC}),
           // Esc closes the pull-down, which opens again at once.
           keys_at(16, {KEY_ESC}),
           // The other menus and their notices; Left and Right wrap.
           keys_at(17, {KEY_RIGHT}),
           keys_at(18, {KEY_DOWN}),
           keys_at(19, {KEY_ENTER}),  // Object notice
           keys_at(20, {char_key(' ')}),
           keys_at(21, {KEY_RIGHT}),
           keys_at(22, {KEY_END}),
           keys_at(23, {KEY_ENTER}),  // Level notice
           keys_at(24, {KEY_ENTER}),
           keys_at(25, {KEY_RIGHT}),
           keys_at(26, {char_key('q')}),  // Quiz notice (its first letter)
           keys_at(27, {KEY_DOWN}),
           keys_at(28, {KEY_RIGHT}),  // wraps to Control
           keys_at(29, {KEY_LEFT}),   // wraps to Quiz
           keys_at(30, {KEY_LEFT}),
           keys_at(31, {KEY_LEFT}),
           keys_at(32, {KEY_LEFT}),
           keys_at(33, {KEY_END}),  // Quit
           keys_at(34, {KEY_ENTER}),
       },
       42,
       0xfcdded4daf218c86ull},
      {"the quiz through all five solids",
       7654321,
       {
           keys_at(1, {char_key('d')}),  // Demonstration
                                         // Tetrahedron: right at the first try.
           answer_at(3, Answer::Right),
           // Hexahedron: the bar up and down, wrong once with the whole
           // fold-up, then right.
           keys_at(6, {KEY_UP}),
           keys_at(6.5, {KEY_DOWN}),
           keys_at(6.75, {KEY_DOWN}),
           answer_at(7.5, Answer::Wrong),
           answer_at(16, Answer::Right),
           // Octahedron: wrong twice, each fold-up played out; the quiz
           // then names the right solid and moves on.
           answer_at(20, Answer::Wrong),
           answer_at(29, Answer::Wrong),
           // Dodecahedron: wrong, a key cuts the fold-up short, then right.
           answer_at(40, Answer::Wrong),
           keys_at(43.2, {char_key('x')}),
           answer_at(46, Answer::Right),
           // Icosahedron: right.
           answer_at(50, Answer::Right),
           // The tetrahedron again: a turn of the bar, then Esc.
           keys_at(54, {KEY_UP}),
           keys_at(55, {KEY_ESC}),
           // Back in the menus: Quit.
           keys_at(57, {char_key('q')}),
       },
       814,
       0x08e36af518fa5831ull},
  };
  return all;
}

struct Result {
  int status = -1;
  int64_t frames = 0;
  uint64_t digest = 0;
  size_t keys_left = 0;
};

std::vector<BiosKey> answer_keys(Answer answer) {
  return answer == Answer::Right ? keys_to_answer_right()
                                 : keys_to_answer_wrong();
}

Result run_session(const Session& session) {
  if (chdir(ARKENTA_RUN_DIR) != 0) return {};
  ProgramDriver host;
  host.set_calendar_seconds(session.calendar_seconds);
  Digest digest;
  int64_t frames = 0;
  host.on_present([&](const CapturedFrame& frame) {
    digest.add(frame.pixels.data(), frame.pixels.size());
    digest.add(frame.palette, sizeof frame.palette);
    digest.add(static_cast<uint64_t>(std::llround(frame.time * 1e6)));
    ++frames;
  });
  // Fixed keys are scheduled up front; answers are worked out when due
  // (the quiz only ever waits with a deadline, so time reaches them).
  for (const Action& a : session.actions) {
    for (BiosKey key : a.keys) host.key_at_time(a.at, key);
  }
  size_t next_answer = 0;
  host.on_wait([&] {
    for (; next_answer < session.actions.size(); ++next_answer) {
      const Action& a = session.actions[next_answer];
      if (a.answer == Answer::None) continue;
      if (a.at > host.now()) break;
      for (BiosKey key : answer_keys(a.answer)) {
        host.key_at_time(host.now(), key);
      }
    }
  });
  Result result;
  result.status = host.run();
  for (int mode : host.mode_changes()) digest.add(static_cast<uint64_t>(mode));
  digest.add(static_cast<uint64_t>(result.status));
  result.frames = frames;
  result.digest = digest.value;
  result.keys_left = host.keys_pending();
  return result;
}

std::string self_path;

// Runs session i in a fresh process of this program.
Result run_in_own_process(size_t i) {
#ifdef _WIN32
  // Windows' command interpreter quotes with double quotes only.
  const std::string command =
      "\"\"" + self_path + "\" --session " + std::to_string(i) + "\"";
#else
  const std::string command =
      "'" + self_path + "' --session " + std::to_string(i);
#endif
  FILE* pipe = popen(command.c_str(), "r");
  Result result;
  if (pipe == nullptr) return result;
  char line[256];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    unsigned long long digest = 0;
    long long frames = 0;
    unsigned long keys_left = 0;
    int status = 0;
    if (std::sscanf(line, "session-result %d %lld %llx %lu", &status, &frames,
                    &digest, &keys_left) == 4) {
      result = {status, frames, digest, keys_left};
    }
  }
  pclose(pipe);
  return result;
}

TEST(DemonstrationFrames, EverySessionShowsTodaysFrames) {
  const std::vector<Session>& all = sessions();
  for (size_t i = 0; i < all.size(); ++i) {
    const Result r = run_in_own_process(i);
    // The session ran to its end: Quit, with every scripted key read.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.keys_left, 0u);
    EXPECT_EQ(r.frames, all[i].frames);
    EXPECT_EQ(r.digest, all[i].digest) << std::hex << "digest 0x" << r.digest
                                       << ", today's 0x" << all[i].digest;
  }
}

}  // namespace
}  // namespace arkenta

int main(int argc, char** argv) {
  using namespace arkenta;
  self_path = argv[0];
  if (argc == 3 && std::strcmp(argv[1], "--session") == 0) {
    const size_t i = std::stoul(argv[2]);
    if (i >= sessions().size()) return 2;
    const Result r = run_session(sessions()[i]);
    std::fflush(stdout);
    std::printf("session-result %d %" PRId64 " %" PRIx64 " %zu\n", r.status,
                r.frames, r.digest, r.keys_left);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--print") == 0) {
    for (size_t i = 0; i < sessions().size(); ++i) {
      const Result r = run_in_own_process(i);
      std::printf("%s: status %d, keys left %zu -> frames %" PRId64
                  ", digest 0x%016" PRIx64 "ull\n",
                  sessions()[i].name, r.status, r.keys_left, r.frames,
                  r.digest);
    }
    return 0;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
