// The whole program through its entry point on the test host: start-up, the
// menus, the information screens, Quit, the "/info" option and the failures
// that end it early.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "pc/adapter.h"
#include "pc/key_codes.h"
#include "shell/menus.h"
#include "shell/program_entry.h"
#include "shell/pull_down_checks.h"
#include "support/program_driver.h"
#include "support/temp_folder.h"

namespace arkenta {
namespace {

using namespace shell_test;
namespace fs = std::filesystem;

const char* const IDENTIFICATION =
    "\nArkenta\nPolyfoldometric\nv1.0 Demo\n\nby the Arkenta team\n"
    "June 25, 1990\n";
const char* const MISSING_FILE =
    "\nAn Arkenta data file is missing.  Please check that Arkenta\n"
    "has been installed in the current directory.\n";

struct DataFile {
  const char* name;
  size_t size;
};
// Object files of the right size, zero-filled; a shapes file with no mark
// sets, all-zero colourings and questions of colourings 0, 1 and 2.
const DataFile DATA_FILES[6] = {
    {"akobj04.dat", 21 * 288}, {"akobj06.dat", 21 * 576},
    {"akobj08.dat", 21 * 576}, {"akobj12.dat", 21 * 864},
    {"akobj20.dat", 21 * 720}, {"akshapes.dat", 3 + 20000 + 2250},
};

class WholeProgramTest : public ::testing::Test {
 protected:
  WholeProgramTest() { session.record_screens(true); }
  void SetUp() override {
    for (const DataFile& f : DATA_FILES) {
      std::vector<uint8_t> bytes(f.size, 0);
      if (std::string(f.name) == "akshapes.dat") {
        // Every question: colourings 0, 1 and 2, all plain grey.
        for (size_t i = 0; i < 2250; ++i) bytes[3 + 20000 + i] = i % 3;
      }
      folder.write(f.name, bytes);
    }
    current_menu = 0;
  }

  // Runs program_main with these arguments after the program name.
  int run(std::vector<std::string> args) {
    const int status = session.run_capturing_output(std::move(args));
    out = session.out;
    err = session.err;
    return status;
  }

  ProgramDriver& host() { return session; }
  const std::vector<Screen>& waits() { return host().screens; }

  ProgramDriver session;
  TempFolder folder{"shell"};
  const fs::path& run_dir = folder.path();
  std::string out;
  std::string err;
};

// The right-most byte column with a pixel of `colour` in a band of rows.
int last_column_with(const Screen& s, int colour, int y0, int y1) {
  int last = -1;
  for (int y = y0; y <= y1; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (s.at(x, y) == colour && x / 8 > last) last = x / 8;
    }
  }
  return last;
}

// A framed box with bottom edge b stands on the screen.
void expect_box(const Screen& s, int b) {
  EXPECT_EQ(s.at(88, 130), 1);
  EXPECT_EQ(s.at(90, 132), 8);
  EXPECT_EQ(s.at(399, b), 1);
  EXPECT_EQ(s.at(399, b + 1), 0) << "box deeper than " << b;
}

TEST_F(WholeProgramTest, StartsWithControlOpenAndQuitReturnsToTextMode) {
  host().keys_at_next_wait({char_key('q')});
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(out, "");
  EXPECT_EQ(err, "");
  ASSERT_EQ(waits().size(), 1u);
  const Screen& s = waits()[0];

  EXPECT_EQ(s.shown_page, 0);
  EXPECT_EQ(s.palette[0], 0x01);
  EXPECT_EQ(s.palette[1], 0x00);
  for (int i = 2; i < 16; ++i) EXPECT_EQ(s.palette[i], DEFAULT_PALETTE[i]);

  expect_pull_down(s, 0, 0);
  // The work area is blue wherever the pull-down does not cover it.
  for (int y = 18; y < 350; ++y) {
    for (int x = 0; x < 499; ++x) {
      if (!in_save_rectangle(PULL_DOWNS[0], x, y)) {
        ASSERT_EQ(s.at(x, y), 0);
      }
    }
  }
  // The hidden page carries the same frame.
  const uint8_t* page1 = adapter_page(1);
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      if ((y < 18 || x >= 499) && !in_save_rectangle(PULL_DOWNS[0], x, y)) {
        ASSERT_EQ(page1[y * 640 + x], s.at(x, y));
      }
    }
  }

  ASSERT_EQ(host().mode_changes().size(), 2u);
  EXPECT_EQ(host().mode_changes()[0], ADAPTER_MODE_GRAPHICS);
  EXPECT_EQ(host().mode_changes()[1], ADAPTER_MODE_TEXT);
  EXPECT_EQ(adapter_mode(), ADAPTER_MODE_TEXT);
}

TEST_F(WholeProgramTest, TourOfEveryMenuAndEveryInformationScreen) {
  const std::vector<std::vector<BiosKey>> script = {
      {KEY_RIGHT},      // 1: Object
      {KEY_RIGHT},      // 2: Level
      {KEY_RIGHT},      // 3: Quiz
      {KEY_RIGHT},      // 4: Control again
      {char_key('a')},  // 5: About
      {char_key(' ')},  // 6: Control
      {char_key('i')},  // 7: Instructions
      {KEY_F1},         // 8: Control
      {char_key('o')},  // 9: Ordering Info
      {KEY_ENTER},      // 10: Control
      {KEY_RIGHT},      // 11: Object
      {KEY_ENTER},      // 12: Object notice
      {char_key('x')},  // 13: Object
      {KEY_RIGHT},      // 14: Level
      {char_key('d')},  // 15: Level notice
      {char_key('x')},  // 16: Level
      {KEY_RIGHT},      // 17: Quiz
      {char_key('q')},  // 18: Quiz notice
      {char_key('x')},  // 19: Quiz
      {KEY_RIGHT},      // 20: Control
      {KEY_ESC},        // 21: Control opened again
      {char_key('q')},
  };
  for (const auto& batch : script) host().keys_at_next_wait(batch);
  EXPECT_EQ(run({}), 0);
  ASSERT_EQ(waits().size(), script.size());
  const auto same = [&](int a, int b) {
    EXPECT_EQ(differences_outside(waits()[a], waits()[b], nullptr), 0)
        << "screens at waits " << a << " and " << b;
  };

  for (int m = 0; m < 4; ++m) expect_pull_down(waits()[m], m, 0);
  for (int i : {4, 6, 8, 10, 20, 21}) same(i, 0);
  same(11, 1);
  same(13, 1);
  same(14, 2);
  same(16, 2);
  same(17, 3);
  same(19, 3);

  // Each command starts on the screen with the pull-down closed.
  for (int i : {5, 9, 12, 15, 18}) {
    int left_over = 0;
    for (int y = 18; y < 94; ++y) {
      for (int x = 0; x < 499; ++x) left_over += waits()[i].at(x, y) != 0;
    }
    EXPECT_EQ(left_over, 0) << "pull-down still open at wait " << i;
  }
  expect_box(waits()[5], 247);
  expect_box(waits()[9], 247);
  EXPECT_EQ(waits()[7].at(2, 20), 8);
  EXPECT_EQ(last_column_with(waits()[7], 7, 332, 345), 35 + 26);
  // The notices differ in the length of their fifth line.
  expect_box(waits()[12], 245);
  expect_box(waits()[15], 245);
  expect_box(waits()[18], 245);
  EXPECT_EQ(last_column_with(waits()[12], 15, 194, 207), 15 + 28);
  EXPECT_EQ(last_column_with(waits()[15], 15, 194, 207), 15 + 30);
  EXPECT_EQ(last_column_with(waits()[18], 15, 194, 207), 15 + 27);
  EXPECT_EQ(adapter_mode(), ADAPTER_MODE_TEXT);
}

// Demonstration runs the quiz; Esc in the quiz brings back the Control
// pull-down over whatever the quiz left on screen, on the page on view.
TEST_F(WholeProgramTest, DemonstrationRunsTheQuizAndEscReturnsToTheMenu) {
  host().keys_at_next_wait({char_key('d')});
  // Timed keys reach the quiz's polls; the menu after it waits for 'q'.
  host().key_at_time(3.0, KEY_ESC);
  host().key_at_time(60.0, char_key('q'));
  EXPECT_EQ(run({}), 0);
  // The quiz paced its frames on the retrace: many waits, not three.
  ASSERT_GT(waits().size(), 10u);
  const Screen& back = waits().back();
  int highlight = 0;  // the quiz's light grey bar in the right panel
  for (int y = 18; y < 350; ++y) {
    for (int x = 500; x < 640; ++x) highlight += back.at(x, y) == 7;
  }
  EXPECT_GT(highlight, 0);
  expect_pull_down(back, 0, 0);
  // The frame is still there on the page the quiz left on view.
  EXPECT_EQ(back.at(300, 8), 8);
  EXPECT_EQ(back.at(499, 200), 1);
  EXPECT_EQ(back.at(639, 349), 8);
  EXPECT_EQ(adapter_mode(), ADAPTER_MODE_TEXT);
}

TEST_F(WholeProgramTest, InfoOptionPrintsTheIdentificationWithoutDataFiles) {
  const fs::path empty = run_dir / "empty";
  fs::create_directory(empty);
  fs::current_path(empty);
  const std::vector<std::vector<std::string>> cases = {
      {"/info"}, {"/infoX"}, {"/info", "more"}, {"/information"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args[0]);
    EXPECT_EQ(run(args), 0);
    EXPECT_EQ(out, IDENTIFICATION);
    EXPECT_EQ(err, "");
    EXPECT_TRUE(host().mode_changes().empty());
    EXPECT_TRUE(waits().empty());
  }
}

TEST_F(WholeProgramTest, OtherArgumentsStartTheProgramNormally) {
  const std::vector<std::vector<std::string>> cases = {
      {"/INFO"}, {"-info"}, {"/inf"}, {"x", "/info"}, {""}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    host().screens.clear();
    const size_t modes_before = host().mode_changes().size();
    host().keys_at_next_wait({char_key('q')});
    EXPECT_EQ(run(args), 0);
    EXPECT_EQ(out, "");
    ASSERT_EQ(waits().size(), 1u);
    expect_pull_down(waits()[0], 0, 0);
    EXPECT_EQ(host().mode_changes().size(), modes_before + 2);
  }
}

TEST_F(WholeProgramTest, AnObjectFileCutShortEndsTheProgramInTextMode) {
  fs::resize_file(run_dir / "akobj04.dat", 100);
  host().keys_at_next_wait(
      {char_key('d')});  // Demonstration: the tetrahedron's file
  EXPECT_EQ(run({}), 1);
  EXPECT_EQ(out,
            "\nThe Arkenta data file akobj04.dat is incomplete: it holds "
            "fewer than 21 fold stages.\n");
  EXPECT_EQ(host().mode_changes(),
            (std::vector<int>{ADAPTER_MODE_GRAPHICS, ADAPTER_MODE_TEXT}));
}

TEST_F(WholeProgramTest, EachMissingDataFileStopsBeforeTheDisplay) {
  // No display either: the missing file is reported first.
  host().set_display_available(false);
  for (const DataFile& f : DATA_FILES) {
    SCOPED_TRACE(f.name);
    fs::rename(run_dir / f.name, run_dir / "aside");
    EXPECT_EQ(run({}), 1);
    EXPECT_EQ(out, MISSING_FILE);
    // Which file, and why, on standard error.
    EXPECT_EQ(err, std::string("arkenta: ") + f.name +
                       ": No such file or directory\n");
    EXPECT_TRUE(host().mode_changes().empty());
    fs::rename(run_dir / "aside", run_dir / f.name);
  }
}

TEST_F(WholeProgramTest, NoDisplaySaysSoOnStandardErrorAndDrawsNothing) {
  struct Case {
    const char* reason;
    const char* message;
  };
  const Case cases[] = {
      {"cannot open a window: no display in this test",
       "arkenta: cannot open a window: no display in this test\n"},
      {"cannot open a window: DISPLAY is not set",
       "arkenta: cannot open a window: DISPLAY is not set\n"},
  };
  for (const Case& c : cases) {
    host().set_display_available(false, c.reason);
    EXPECT_EQ(run({}), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, c.message);
    EXPECT_TRUE(host().mode_changes().empty());
    EXPECT_TRUE(waits().empty());
  }
}

}  // namespace
}  // namespace arkenta
