#include "hosts/scripted_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "pc/adapter.h"
#include "pc/bios.h"
#include "pc/key_codes.h"

namespace arkenta {
namespace {

TEST(ScriptedHostTime, RetraceReturnsAtTheNextFrameBoundaryNeverInTheSame) {
  ScriptedHost host;
  adapter_wait_retrace();  // time 0 lies in frame 0: the next starts at 1/20
  EXPECT_DOUBLE_EQ(host.now(), 1.0 / FRAME_HZ);
  for (int i = 0; i < 89; ++i) adapter_wait_retrace();
  EXPECT_NEAR(host.now(), 90.0 / FRAME_HZ, 1e-9);
  // From the middle of a frame: the next boundary, not a whole frame later.
  host.advance_to(4.51);
  adapter_wait_retrace();
  EXPECT_NEAR(host.now(), 4.55, 1e-9);
}

TEST(ScriptedHostTime, TicksSleepToTheNextTickAndCount27In1Point5Seconds) {
  ScriptedHost host;
  const uint32_t start = bios_ticks();
  EXPECT_EQ(start, 0u);
  // A pause loop as the program writes it: it spins on the clock.
  while (bios_ticks() - start < 27) {
  }
  EXPECT_NEAR(host.now(), 27 / 18.2, 1e-9);
  EXPECT_LE(host.wait_count(), 27);
  // Read again in the same tick: sleeps on into the next one.
  host.advance_to(1.5);
  EXPECT_EQ(bios_ticks(), 28u);

  ScriptedHost fresh;
  fresh.advance_to(1.5);
  EXPECT_EQ(bios_ticks(), 27u);  // 1.5 s x 18.2 = 27.3 ticks
}

TEST(ScriptedHostTime, CalendarStartsWhereTheTestSaysAndFollowsVirtualTime) {
  ScriptedHost host;
  host.set_calendar_seconds(1000);
  EXPECT_EQ(bios_calendar_seconds(), 1000u);
  host.advance_to(2.5);
  EXPECT_EQ(bios_calendar_seconds(), 1002u);
}

TEST(ScriptedHostKeys, TimedAndFrameKeysArriveInTimeOrderAndMoveTheClock) {
  ScriptedHost host;
  host.key_at_time(2.0, char_key('b'));
  host.key_at_frame(10, char_key('a'));  // 0.5 s
  host.key_at_tick(91, KEY_DOWN);        // 5 s
  host.key_at_time(2.0, char_key('c'));  // same time: scripted order
  EXPECT_FALSE(bios_key_waiting());      // nothing due at time 0

  const BiosKey a = bios_read_key();
  EXPECT_EQ(a, char_key('a'));
  EXPECT_NEAR(host.now(), 0.5, 1e-9);
  EXPECT_EQ(bios_read_key(), char_key('b'));
  EXPECT_EQ(bios_read_key(), char_key('c'));
  EXPECT_DOUBLE_EQ(host.now(), 2.0);
  EXPECT_EQ(bios_read_key(), KEY_DOWN);
  EXPECT_NEAR(host.now(), 5.0, 1e-9);
  EXPECT_EQ(host.keys_pending(), 0u);
}

TEST(ScriptedHostKeys, AFrameKeyIsSeenInItsFrameByARetraceLoop) {
  ScriptedHost host;
  host.key_at_frame(3, KEY_ESC);
  int frames = 0;
  while (!bios_key_waiting()) {
    adapter_wait_retrace();
    ++frames;
  }
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(bios_read_key(), KEY_ESC);
}

TEST(ScriptedHostKeys, TimedKeysDoNotCutAShortWaitOrLetTimeRunPast) {
  ScriptedHost host;
  host.key_at_time(1.0, char_key('x'));
  host.wait(0.25);  // the key lies beyond the deadline
  EXPECT_DOUBLE_EQ(host.now(), 0.25);
  EXPECT_FALSE(bios_key_waiting());
  host.wait(10.0);  // the key comes first
  EXPECT_DOUBLE_EQ(host.now(), 1.0);
  EXPECT_TRUE(bios_key_waiting());
}

TEST(ScriptedHostKeys, StepsArriveOneWaitEachAndSurviveAFlushBeforeTheRead) {
  ScriptedHost host;
  host.keys_at_next_wait({KEY_DOWN, KEY_DOWN});
  host.chars_at_next_wait("q");
  // A menu loop: empty the queue, then wait for a key.
  while (bios_key_waiting()) bios_read_key();
  EXPECT_EQ(bios_read_key(), KEY_DOWN);
  // Both keys of a step are pressed together.
  EXPECT_TRUE(bios_key_waiting());
  EXPECT_EQ(bios_read_key(), KEY_DOWN);
  EXPECT_FALSE(bios_key_waiting());
  EXPECT_EQ(bios_read_key(), char_key('q'));
  EXPECT_DOUBLE_EQ(host.now(), 0.0);  // steps cost no time
}

TEST(ScriptedHostKeys, AStepIsTakenByTheNextRetraceWaitToo) {
  ScriptedHost host;
  host.keys_at_next_wait({KEY_ENTER});
  EXPECT_FALSE(bios_key_waiting());
  adapter_wait_retrace();
  EXPECT_DOUBLE_EQ(host.now(), 1.0 / FRAME_HZ);  // the wait still ends
  EXPECT_TRUE(bios_key_waiting());
}

TEST(ScriptedHostKeys, ReadingPastTheEndOfTheScriptThrowsInsteadOfHanging) {
  ScriptedHost host;
  host.key_at_time(3.0, char_key('z'));
  EXPECT_EQ(bios_read_key(), char_key('z'));
  try {
    bios_read_key();
    FAIL() << "no exception";
  } catch (const ScriptExhausted& e) {
    EXPECT_DOUBLE_EQ(e.time, 3.0);
    EXPECT_NE(std::string(e.what()).find("script"), std::string::npos);
  }
  // A finite wait with nothing scripted simply runs to its deadline.
  host.wait(7.0);
  EXPECT_DOUBLE_EQ(host.now(), 7.0);
}

TEST(ScriptedHostInstall, InstallingResetsKeysTicksAndTheAdapter) {
  {
    ScriptedHost first;
    adapter_set_mode(ADAPTER_MODE_GRAPHICS);
    adapter_page(1)[1234] = 9;
    adapter_show_page(1);
    bios_push_key(KEY_UP);
    first.advance_to(3.0);
    bios_ticks();
  }
  ScriptedHost second;
  EXPECT_FALSE(bios_key_waiting());
  EXPECT_EQ(bios_ticks(), 0u);
  EXPECT_EQ(bios_ticks(), 1u);  // the first read no longer repeats a tick
  EXPECT_EQ(adapter_mode(), ADAPTER_MODE_TEXT);
  EXPECT_EQ(adapter_shown_page(), 0);
  EXPECT_EQ(adapter_page(1)[1234], 0);
  EXPECT_EQ(second.present_count(), 0);
}

class ScriptedHostFrames : public ::testing::Test {
 protected:
  void SetUp() override { adapter_set_mode(ADAPTER_MODE_GRAPHICS); }
  ScriptedHost host;
};

TEST_F(ScriptedHostFrames, PresentsOnlyChangedPicturesAndCapturesThem) {
  host.set_capture_frames(true);
  adapter_wait_retrace();  // first picture: presented
  adapter_wait_retrace();  // unchanged: not presented
  adapter_page(0)[5 * 640 + 7] = 14;
  adapter_wait_retrace();
  adapter_set_palette(14, 0x3F);
  bios_ticks();  // the clock presents too
  adapter_page(1)[0] = 3;
  adapter_show_page(1);
  host.keys_at_next_wait({KEY_ESC});
  bios_read_key();  // and so does waiting for a key

  ASSERT_EQ(host.present_count(), 4);
  ASSERT_EQ(host.frames().size(), 4u);
  const auto& f = host.frames();
  EXPECT_DOUBLE_EQ(f[0].time, 0.0);
  EXPECT_EQ(f[0].pixel(7, 5), 0);
  EXPECT_EQ(f[1].pixel(7, 5), 14);
  EXPECT_DOUBLE_EQ(f[1].time, 2.0 / FRAME_HZ);
  EXPECT_EQ(f[1].palette[14], DEFAULT_PALETTE[14]);
  EXPECT_EQ(f[2].palette[14], 0x3F);
  // What changed comes with each frame: all of the first, the one pixel,
  // nothing but the palette.
  EXPECT_EQ(f[0].changes, std::vector<PixelRect>{WHOLE_PICTURE});
  EXPECT_EQ(f[1].changes, (std::vector<PixelRect>{{7, 5, 1, 1}}));
  EXPECT_TRUE(f[2].changes.empty());
  EXPECT_EQ(f[3].shown_page, 1);
  EXPECT_EQ(f[3].pixel(0, 0), 3);
  EXPECT_EQ(f[3].number, 3);
  EXPECT_EQ(host.last_frame().pixel(0, 0), 3);
  EXPECT_EQ(host.mode_changes(), std::vector<int>{ADAPTER_MODE_GRAPHICS});
}

// Pages written only inside a rectangle are compared only there, and after
// a flip the other page still shows each of its own differences: every frame
// is exactly the shown page.
TEST_F(ScriptedHostFrames, PagesWrittenInAnAreaStillPresentExactlyAcrossFlips) {
  host.set_capture_frames(true);
  std::vector<uint8_t> model[2] = {std::vector<uint8_t>(SCREEN_PIXELS, 0),
                                   std::vector<uint8_t>(SCREEN_PIXELS, 0)};
  const auto put = [&](int page, int x, int y, uint8_t colour, bool in_area) {
    uint8_t* p =
        in_area ? adapter_page_for(page, {x, y, 1, 1}) : adapter_page(page);
    p[y * SCREEN_WIDTH + x] = colour;
    model[page][y * SCREEN_WIDTH + x] = colour;
  };
  struct Step {
    int page, x, y;
    uint8_t colour;
    bool in_area;
    int show;
  };
  const Step steps[] = {
      {1, 100, 100, 5, false, 0},  // the hidden page differs; page 0 shown
      {1, 10, 10, 6, true, 1},     // flip: page 1 shows both its pixels
      {0, 300, 200, 7, true, 0},   // back: 100,100 and 10,10 are gone again
      {1, 50, 50, 8, true, 1},     // and 300,200 is gone on page 1
      {1, 639, 349, 9, true, 1},   // a corner, no flip
      {0, 0, 0, 1, true, 0},
  };
  for (const Step& s : steps) {
    put(s.page, s.x, s.y, s.colour, s.in_area);
    adapter_show_page(s.show);
    adapter_wait_retrace();
    ASSERT_EQ(host.last_frame().pixels, model[s.show])
        << "after writing " << s.x << "," << s.y << " on page " << s.page;
  }
  EXPECT_EQ(host.present_count(), 6);
}

TEST_F(ScriptedHostFrames, PageCaptureKeepsBothWholePagesAsTheyWere) {
  host.set_capture_frames(true);
  host.set_capture_pages(true);
  adapter_page(1)[ADAPTER_PAGE_BYTES - 1] = 7;  // the end of a save area
  adapter_wait_retrace();
  adapter_page(1)[ADAPTER_PAGE_BYTES - 1] = 8;
  adapter_page(0)[0] = 2;
  adapter_wait_retrace();
  ASSERT_EQ(host.frames().size(), 2u);
  EXPECT_EQ(host.frames()[0].pages[1][ADAPTER_PAGE_BYTES - 1], 7);
  EXPECT_EQ(host.frames()[1].pages[1][ADAPTER_PAGE_BYTES - 1], 8);
  EXPECT_EQ(host.frames()[1].pages[0][0], 2);
}

TEST_F(ScriptedHostFrames, WithoutCaptureOnlyTheLastFrameAndTheCountAreKept) {
  int seen = 0;
  host.on_present([&](const CapturedFrame& f) { seen += f.pixel(1, 1); });
  for (int i = 1; i <= 90; ++i) {
    adapter_page(0)[640 + 1] = static_cast<uint8_t>(i & 15);
    adapter_wait_retrace();
  }
  EXPECT_EQ(host.present_count(), 90);
  EXPECT_TRUE(host.frames().empty());
  EXPECT_EQ(host.last_frame().pixel(1, 1), 90 & 15);
  EXPECT_EQ(host.last_frame().number, 89);
  EXPECT_GT(seen, 0);
}

TEST(ScriptedHostSettings, DisplayAvailabilityAndModeChangesAreRecorded) {
  ScriptedHost host;
  EXPECT_TRUE(host.display_available());
  host.set_display_available(false, "no X or Wayland session");
  EXPECT_FALSE(host.display_available());
  EXPECT_STREQ(host.display_unavailable_reason(), "no X or Wayland session");
  adapter_set_mode(ADAPTER_MODE_GRAPHICS);
  adapter_set_mode(ADAPTER_MODE_TEXT);
  EXPECT_EQ(host.mode_changes(),
            (std::vector<int>{ADAPTER_MODE_GRAPHICS, ADAPTER_MODE_TEXT}));
}

TEST(ScriptedHostSettings, WaitHookSeesTheProgramWaiting) {
  ScriptedHost host;
  int waits = 0;
  host.on_wait([&] { ++waits; });
  host.keys_at_next_wait({KEY_ENTER});
  bios_read_key();
  adapter_wait_retrace();
  EXPECT_EQ(waits, 2);
}

}  // namespace
}  // namespace arkenta
