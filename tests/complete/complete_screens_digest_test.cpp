// Every screen of scripted complete-edition sessions, digested: the player
// box, About, Instructions, Practice with a wrong answer and its
// explanation, Scores empty and full, a quiz with its progress, its end box
// and the review, Player..., a record that cannot be saved with the bar, the
// Scores line and the box at Quit saying so. The constants are the digests
// of the English texts as the edition shows them; a text that changes on
// the way through the catalogue changes its session's digest. (They follow
// the question bank too: a new bank shows other nets and solids.)
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <functional>

#include "complete/complete_session.h"
#include "support/temp_folder.h"

namespace arkenta {
namespace {

using namespace complete_test;

constexpr BiosKey key(char c) { return char_key(c); }

struct Digest {
  uint64_t value = 0xcbf29ce484222325ull;  // FNV-1a
  void add(const uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i)
      value = (value ^ bytes[i]) * 0x100000001b3ull;
  }
};

struct ScriptedSession {
  const char* name;
  bool saves_fail;
  std::function<void(CompleteSession&)> script;
  uint64_t digest;  // every screen at every wait, and what went to stderr
  size_t screens;
};

const ScriptedSession SESSIONS[] = {
    {"every_screen", false,
     [](CompleteSession& s) {
       s.keys({key('a'), key(' '), key('i'), key(' '), key('s'), key(' ')});
       s.keys({key('p')});
       s.answers({false, true, true, false, true});
       s.keys({key('s'), key(' ')});
       s.keys({KEY_LEFT, key('1')});
       s.answers(
           {true, false, true, true, false, true, true, true, true, false});
       s.keys({key('r'), key(' '), key(' '), key(' ')});
       s.keys({KEY_RIGHT, key('s'), key(' '), key('l'), key('q')});
     },
     0x84a2db7f85e8b3daull, 1621},
    {"saves_fail", true,
     [](CompleteSession& s) {
       s.keys({KEY_LEFT, key('2')});
       s.answers(std::vector<bool>(10, true));
       s.keys({key(' '), KEY_RIGHT, key('p')});
       s.answers({true});
       s.keys({key('s'), key(' '), key('q'), key(' ')});
     },
     0x5dde37f9f6062637ull, 470},
};

TEST(CompleteScreens, EveryScreenOfTheSessionsIsAsItWas) {
  for (const ScriptedSession& session : SESSIONS) {
    SCOPED_TRACE(session.name);
    const TempFolder temp{"digest", TempFolder::Enter::NO};
    const fs::path folder = temp.path() / "data";
    if (session.saves_fail)
      fs::create_directories(folder / "results.lock");  // every save fails
    CompleteSession s(folder);
    // The screen at every wait and every poll of the program.
    Digest digest;
    size_t screens = 0;
    s.host().at_every_call = [&] {
      const Screen screen = capture_screen();
      digest.add(screen.pixels.data(), screen.pixels.size());
      digest.add(screen.palette, sizeof screen.palette);
      ++screens;
    };
    session.script(s);
    EXPECT_EQ(s.run(), 0);
    // The folder's name differs each run: only the message after it counts.
    const std::string err = s.err.substr(s.err.rfind(':') + 1);
    digest.add(reinterpret_cast<const uint8_t*>(err.data()), err.size());
    EXPECT_EQ(screens, session.screens);
    EXPECT_EQ(digest.value, session.digest) << std::hex << "0x" << digest.value;
    if (digest.value != session.digest)
      std::printf("    {\"%s\", ..., 0x%016" PRIx64 "ull, %zu},\n",
                  session.name, digest.value, screens);
  }
}

}  // namespace
}  // namespace arkenta
