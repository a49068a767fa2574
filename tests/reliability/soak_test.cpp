// A thousand questions in a row through the real program on the scripted
// host: answered right, wrong then right, wrong twice, and left with Esc and
// started again from the menu.
//
// Memory: the heap in use is sampled at every wait and poll. Its peak over
// questions 11 to 1,000 must not exceed its peak over questions 1 to 10,
// which already hold every type's tables and the animation's extra matrix:
// whatever a question allocates it must give back. This is exact, not a
// margin, because the program allocates the same pieces for the same paths.
// The peak resident size (VmHWM) is checked the same way in the plain build;
// under AddressSanitizer it is only reported, because the sanitizer's
// quarantine keeps freed blocks resident and so grows it by design. There the
// heap figure is the sanitizer's own count, which moves by a few hundred
// bytes with the runtime's own bookkeeping: it may exceed the early peak by
// HEAP_SLACK_UNDER_ASAN, less than five bytes kept per question would add.
// Leaks are looked for with LeakSanitizer right after the run in that build.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

#include "geometry/fixed_point.h"
#include "memory_probe.h"
#include "platform/key_codes.h"
#include "quiz/quiz_controller.h"
#include "quiz/quiz_screen.h"
#include "shapes/object_types.h"
#include "shapes/shape_storage.h"
#include "shell/menus.h"
#include "support/data_files.h"
#include "support/program_driver.h"
#include "support/quiz_answers.h"

namespace arkenta::reliability {
namespace {

enum class Plan { RIGHT, WRONG_THEN_RIGHT, WRONG_TWICE, ESCAPE_AND_BACK };
constexpr Plan PLANS[4] = {Plan::RIGHT, Plan::WRONG_THEN_RIGHT,
                           Plan::WRONG_TWICE, Plan::ESCAPE_AND_BACK};
constexpr int QUESTIONS = 1000;
constexpr int EARLY_QUESTIONS = 10;
constexpr size_t HEAP_SLACK_UNDER_ASAN = 4096;
// Animations are played in full in the first five questions and in every
// tenth one; in the others a key ends them after their first frame, as a user
// may, to keep the run short.
constexpr int FULL_ANIMATION_EVERY = 10;
constexpr int FULL_ANIMATIONS_FIRST = 5;

int16_t right_slot() {
  for (int16_t slot = 0; slot < 3; ++slot) {
    if (CANDIDATE_ORDERS[question_asked().order_index][slot] == 0) return slot;
  }
  return -1;
}

struct Soak {
  ProgramDriver host;
  int finished = 0;          // questions ended so far
  bool out_of_step = false;  // the program did not do what the keys asked
  size_t early_peak = 0;
  size_t late_peak = 0;
  int64_t resident_after_early = 0;
  int started_after_last = 0;

  // Shifted by one every five questions, so that each object type meets
  // every plan and the first ten questions already take every path: each
  // plan, an animation for each type, full and cut short.
  Plan plan() const { return PLANS[(finished + finished / 5) % 4]; }

  // The key that moves the bar one step towards the slot, or Enter on it.
  BiosKey towards(int16_t slot) const {
    if (question_asked().selected_slot == slot) return KEY_ENTER;
    return (question_asked().selected_slot + 1) % 3 == slot ? KEY_DOWN : KEY_UP;
  }

  std::optional<BiosKey> frame_poll() {
    if (quiz_phase == QUIZ_FOLDING) {
      // In the fold-up animation: Esc ends only the animation.
      const bool full = finished < FULL_ANIMATIONS_FIRST ||
                        finished % FULL_ANIMATION_EVERY == 0;
      if (full) return std::nullopt;
      return KEY_ESC;
    }
    if (current_type != finished % OBJECT_TYPE_COUNT) out_of_step = true;
    if (finished == QUESTIONS) {
      // The last question led straight into another: leave it for Quit.
      ++started_after_last;
      return KEY_ESC;
    }
    const int16_t right = right_slot();
    const int16_t wrong =
        static_cast<int16_t>((right + 1 + question_asked().miss_count) % 3);
    BiosKey key = KEY_ESC;
    switch (plan()) {
      case Plan::RIGHT:
        key = towards(right);
        break;
      case Plan::WRONG_THEN_RIGHT:
        key = towards(question_asked().miss_count == 0 ? wrong : right);
        break;
      case Plan::WRONG_TWICE:
        key = towards(wrong);
        break;
      case Plan::ESCAPE_AND_BACK:
        break;
    }
    const bool ends_question =
        key == KEY_ESC ||
        (key == KEY_ENTER && (question_asked().selected_slot == right ||
                              question_asked().miss_count == 1));
    if (ends_question) ++finished;
    return key;
  }

  BiosKey key_wait() {
    if (quiz_phase != QUIZ_IDLE) out_of_step = true;  // the quiz never blocks
    if (finished == EARLY_QUESTIONS && resident_after_early == 0) {
      resident_after_early = peak_resident_kb();
    }
    return finished < QUESTIONS ? char_key('d') : char_key('q');
  }

  void sample() {
    const size_t in_use = heap_in_use();
    size_t& peak = finished < EARLY_QUESTIONS ? early_peak : late_peak;
    if (in_use > peak) peak = in_use;
    if (finished == EARLY_QUESTIONS && resident_after_early == 0) {
      resident_after_early = peak_resident_kb();
    }
  }
};

TEST(Soak, AThousandQuestionsHoldNoMoreMemoryThanTheFirstTen) {
  REQUIRE_DATA_FILES();
  const DataFilesFolder folder("reliability");

  Soak soak;
  soak.host.set_capture_frames(false);
  soak.host.at_key_wait = [&] { return soak.key_wait(); };
  soak.host.at_frame_poll = [&] { return soak.frame_poll(); };
  soak.host.at_every_call = [&] { soak.sample(); };

  // Reading the figure once first keeps its own first-time costs (stream
  // buffers, code) out of the comparison.
  peak_resident_kb();
  const int status = soak.host.run();
  const int64_t resident_at_end = peak_resident_kb();

  EXPECT_EQ(status, 0);
  EXPECT_FALSE(soak.out_of_step);
  EXPECT_EQ(soak.finished, QUESTIONS);
  EXPECT_LE(soak.started_after_last, 1);
  EXPECT_EQ(current_type,
            (QUESTIONS + soak.started_after_last) % OBJECT_TYPE_COUNT);
  EXPECT_EQ(fold_stages, nullptr);
  EXPECT_EQ(matrix_stack, nullptr);

  std::printf(
      "soak: heap in use, peak over questions 1-%d: %zu bytes, over %d-%d: "
      "%zu bytes; VmHWM after question %d: %lld kB, after %d: %lld kB%s\n",
      EARLY_QUESTIONS, soak.early_peak, EARLY_QUESTIONS + 1, QUESTIONS,
      soak.late_peak, EARLY_QUESTIONS,
      static_cast<long long>(soak.resident_after_early), QUESTIONS,
      static_cast<long long>(resident_at_end),
      UNDER_ASAN ? " (AddressSanitizer)" : "");
  EXPECT_GT(soak.early_peak, 0u);
  EXPECT_LE(soak.late_peak,
            soak.early_peak + (UNDER_ASAN ? HEAP_SLACK_UNDER_ASAN : 0));
  if (!UNDER_ASAN) {
    EXPECT_GT(soak.resident_after_early, 0);
    EXPECT_LE(resident_at_end, soak.resident_after_early);
  }
  EXPECT_EQ(leaks_now(), 0);
}

}  // namespace
}  // namespace arkenta::reliability
