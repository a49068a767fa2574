/*
 * Replays short scripts of pointer events and compares the taps and the drag they leave. Each
 * script goes through play, which resets the input, installs record_tap, feeds the events in order
 * and takes the drag once at the end. With drags allowed, a press is held back until the movement
 * or the release decides between tap and drag; without them it is a tap at once. Taps arrive in
 * one list shared by the whole file, so play empties it before each run.
 */
#include "pc/pointer_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arkenta {
namespace {

std::vector<PointerTap> taps;
// The true returned here comes back through pointer_press or pointer_release, which is what
// Outcome::queued counts.
bool record_tap(PointerTap tap) {
  taps.push_back(tap);
  return true;
}

// One event of the pointer: 'p'ress, 'm'ove, 'r'elease, 'c'ancel, or a
// change of whether drags are 'a'llowed (x 1) or not (x 0).
struct Event {
  char kind;
  int16_t x, y;
};

struct Outcome {
  std::vector<PointerTap> taps;
  PointerDrag drag;  // taken once, after the last event
  int queued = 0;    // presses and releases that said a key was queued
};

// The reset comes first so that a press or drag left by the previous script cannot leak into this
// one.
Outcome play(const std::vector<Event>& events) {
  reset_pointer_input();
  set_pointer_tap_handler(record_tap);
  taps.clear();
  Outcome out;
  for (const Event& e : events) {
    const PointerTap at{e.x, e.y};
    switch (e.kind) {
      case 'a':
        set_pointer_drags_allowed(e.x != 0);
        break;
      case 'p':
        out.queued += pointer_press(at);
        break;
      case 'm':
        pointer_move(at);
        break;
      case 'r':
        out.queued += pointer_release(at);
        break;
      case 'c':
        pointer_cancel();
        break;
    }
  }
  out.taps = taps;
  out.drag = take_pointer_drag();
  // Later code must not go on adding to taps through this handler.
  set_pointer_tap_handler(nullptr);
  return out;
}

TEST(PointerInput, PressesMovesAndReleasesGiveTapsOrDrags) {
  struct Case {
    const char* what;
    std::vector<Event> events;
    std::vector<PointerTap> taps;
    PointerDrag drag;
  };
  // Offsets of up to 4 pixels are still a tap here. A drag's sum runs from the press point, the
  // first few pixels included: pressed at 100,50 and released at 121,62 it is 21,12, and the
  // release adds its own last step.
  const Case cases[] = {
      {"without drags a press is the tap at once; moves are nothing",
       {{'p', 100, 50}, {'m', 200, 90}, {'r', 200, 90}},
       {{100, 50}},
       {0, 0}},
      {"with drags a press and release in place is the tap at the press",
       {{'a', 1, 0}, {'p', 100, 50}, {'r', 100, 50}},
       {{100, 50}},
       {0, 0}},
      {"wandering within the threshold is still the tap, at the press",
       {{'a', 1, 0}, {'p', 100, 50}, {'m', 104, 46}, {'r', 97, 53}},
       {{100, 50}},
       {0, 0}},
      {"beyond the threshold it is a drag: the moves add up, no tap",
       {{'a', 1, 0},
        {'p', 100, 50},
        {'m', 105, 50},
        {'m', 130, 40},
        {'m', 120, 60},
        {'r', 121, 62}},
       {},
       {21, 12}},
      {"a release far away without a move between is a drag too",
       {{'a', 1, 0}, {'p', 100, 50}, {'r', 60, 51}},
       {},
       {-40, 1}},
      {"a cancel ends the press without a tap, the drag so far stands",
       {{'a', 1, 0}, {'p', 100, 50}, {'c', 0, 0}, {'r', 100, 50}},
       {},
       {0, 0}},
      {"a drag cancelled keeps what it moved",
       {{'a', 1, 0},
        {'p', 100, 50},
        {'m', 100, 90},
        {'c', 0, 0},
        {'m', 100, 200}},
       {},
       {0, 40}},
      {"moves and releases without a press do nothing",
       {{'a', 1, 0}, {'m', 10, 10}, {'m', 300, 300}, {'r', 300, 300}},
       {},
       {0, 0}},
      {"a second press starts afresh",
       {{'a', 1, 0}, {'p', 100, 50}, {'p', 300, 200}, {'r', 300, 200}},
       {{300, 200}},
       {0, 0}},
      {"drags no longer allowed: the movement not taken is gone, and a "
       "drag under way moves nothing more",
       {{'a', 1, 0},
        {'p', 100, 50},
        {'m', 150, 50},
        {'a', 0, 0},
        {'m', 200, 50},
        {'r', 200, 50}},
       {},
       {0, 0}},
      {"allowed while pressed: the press was a tap already",
       {{'p', 100, 50}, {'a', 1, 0}, {'m', 200, 50}, {'r', 200, 50}},
       {{100, 50}},
       {0, 0}},
  };
  for (const Case& c : cases) {
    const Outcome out = play(c.events);
    // Stops here on a wrong count, as the loop below indexes both lists.
    ASSERT_EQ(out.taps.size(), c.taps.size()) << c.what;
    for (size_t i = 0; i < c.taps.size(); ++i) {
      EXPECT_EQ(out.taps[i].x, c.taps[i].x) << c.what;
      EXPECT_EQ(out.taps[i].y, c.taps[i].y) << c.what;
    }
    // Each tap is reported by exactly one press or release; drags and cancelled presses report
    // none.
    EXPECT_EQ(out.queued, static_cast<int>(c.taps.size())) << c.what;
    EXPECT_EQ(out.drag.dx, c.drag.dx) << c.what;
    EXPECT_EQ(out.drag.dy, c.drag.dy) << c.what;
  }
}

// A flood of moves is one sum, taken once: taking it again gives nothing,
// and however far the pointer went the sum is where it ended.
TEST(PointerInput, AFloodOfMovesIsOneSumTakenOnce) {
  std::vector<Event> events = {{'a', 1, 0}, {'p', 320, 175}};
  // The pointer swings between 30000 and -30000, so a single step of 60000 is already more than an
  // int16_t holds.
  for (int i = 0; i < 100000; ++i)
    events.push_back({'m', static_cast<int16_t>(i % 2 ? -30000 : 30000),
                      static_cast<int16_t>(175 + i % 7)});
  // Only the distance from the press counts: 330 - 320 = 10 and 170 - 175 = -5.
  events.push_back({'m', 330, 170});
  const Outcome out = play(events);
  EXPECT_TRUE(out.taps.empty());
  EXPECT_EQ(out.drag.dx, 10);
  EXPECT_EQ(out.drag.dy, -5);
  // play has already taken the sum and does not reset afterwards, so this second take sees what
  // the first one left.
  const PointerDrag again = take_pointer_drag();
  EXPECT_EQ(again.dx, 0);
  EXPECT_EQ(again.dy, 0);
}

}  // namespace
}  // namespace arkenta
