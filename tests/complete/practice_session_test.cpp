// Practice's wrong answer through the program's entry on the scripted host:
// the fold-up animation paused, stepped and ended by the user, then the
// reason on the screen until a key; the demonstration and the scored
// quizzes never explain.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "complete/complete_session.h"
#include "quiz/wrong_answer.h"
#include "support/quiz_answers.h"
#include "support/temp_folder.h"

namespace arkenta {
namespace {

using namespace complete_test;

constexpr BiosKey KEY_SPACE = char_key(' ');

std::vector<uint8_t> net_area() {
  const uint8_t* page = shown();
  return std::vector<uint8_t>(page + NET_VIEW.top * SCREEN_WIDTH,
                              page + (NET_VIEW.bottom + 1) * SCREEN_WIDTH);
}

// White pixels in a rectangle, outside the rows of the message box.
int white_in(const ScreenRect& r) {
  int n = 0;
  for (int y = r.top; y <= r.bottom; ++y) {
    if (y >= message_box_top && y <= message_box_top + 20) continue;
    for (int x = r.left; x <= r.right; ++x)
      n += shown()[y * SCREEN_WIDTH + x] == 15;
  }
  return n;
}

TEST(PracticeExplanation, AnimationUnderTheUsersHandThenTheReason) {
  TempFolder dir("practice", TempFolder::Enter::NO);
  CompleteSession s(dir.path() / "data");
  std::vector<uint8_t> paused[4];
  bool pausing = false, resumed = false;
  s.keys({char_key('p')});  // Control > Practice
  // Paused: the keys come at the program's key waits.
  s.look([&] { paused[0] = net_area(); });
  s.keys({KEY_RIGHT});
  s.look([&] { paused[1] = net_area(); });
  s.keys({KEY_RIGHT});
  s.look([&] { paused[2] = net_area(); });
  s.keys({KEY_LEFT});
  s.look([&] {
    paused[3] = net_area();
    resumed = true;
  });
  s.keys({KEY_SPACE});  // resume
  s.answers({false, true});
  s.keys({char_key('q')});

  const auto answer = s.host().at_frame_poll;
  int folding_polls = 0, explaining_polls = 0;
  WrongAnswerReason reason{};
  bool reason_shown = false;
  s.host().at_frame_poll = [&]() -> std::optional<BiosKey> {
    if (quiz_phase == QUIZ_FOLDING) {
      // While paused the program looks for keys too; they come from the key
      // waits above.
      if (pausing && !resumed) return std::nullopt;
      ++folding_polls;
      if (folding_polls == 6) {
        pausing = true;
        return KEY_SPACE;
      }
      if (folding_polls == 9) return KEY_ENTER;  // end it, after resuming
      return std::nullopt;
    }
    if (quiz_phase == QUIZ_EXPLAINING) {
      if (++explaining_polls < 3) return std::nullopt;
      // The marks are white in their first blinks.
      EXPECT_TRUE(explain_wrong_answer(
          question_asked().type,
          questions[question_asked().type][question_asked().level]
                   [question_asked().number][0],
          question_on_screen()
              ->candidate_colourings[question_asked().selected_slot],
          &reason));
      reason_shown = true;
      for (int i = 0; i < reason.line_count; ++i)
        reason_shown &=
            shows_text(shown(), reason.lines[i], message_box_left + 2,
                       message_box_top + 3 + 14 * i, 15);
      EXPECT_GT(white_in(slot_view(question_asked().selected_slot)), 0);
      EXPECT_GT(white_in(NET_VIEW), 0);
      return KEY_ENTER;  // any key continues
    }
    return answer();
  };
  EXPECT_EQ(s.run(), 0);
  EXPECT_EQ(s.err, "");

  // Paused, Right steps on a frame and Left back to the same picture.
  EXPECT_NE(paused[1], paused[0]);
  EXPECT_NE(paused[2], paused[1]);
  EXPECT_EQ(paused[3], paused[1]);
  // Enter ended the animation long before its 90 frames.
  EXPECT_EQ(folding_polls, 9);
  EXPECT_TRUE(reason_shown) << reason.lines[0];
  // After the reason the question went on and was answered right.
  ASSERT_EQ(s.asked.size(), 2u);
  EXPECT_TRUE(s.asked[1].right);
  EXPECT_EQ(s.asked[1].number, s.asked[0].number);
}

// The demonstration and the scored quizzes keep their wrong answers as they
// were: no reason shown, the animation as before.
TEST(PracticeExplanation, NeverInTheDemonstrationOrAScoredQuiz) {
  struct Case {
    std::vector<std::string> args;
    std::vector<BiosKey> start, end;
  };
  const Case cases[] = {
      {{}, {char_key('d')}, {char_key('q')}},  // Demonstration
      // Quiz > Quiz Level 1; it ends on the Quiz menu.
      {{"/complete"}, {KEY_LEFT, char_key('1')}, {KEY_RIGHT, char_key('q')}},
  };
  for (const Case& c : cases) {
    TempFolder dir("practice", TempFolder::Enter::NO);
    CompleteSession s(dir.path() / "data");
    for (BiosKey k : c.start) s.keys({k});
    s.answers({false, false, false, false});
    for (BiosKey k : c.end) s.keys({k});
    bool explained = false;
    s.host().at_every_call = [&] {
      explained |= quiz_phase == QUIZ_EXPLAINING;
    };
    EXPECT_EQ(s.run(c.args), 0);
    EXPECT_FALSE(explained);
    EXPECT_GE(s.asked.size(), 2u);
  }
}

// The candidates' panel as it is on view.
std::vector<uint8_t> candidates() {
  const uint8_t* page = shown();
  std::vector<uint8_t> area;
  for (int y = CANDIDATE_PANEL.top; y <= CANDIDATE_PANEL.bottom; ++y)
    area.insert(area.end(), page + y * SCREEN_WIDTH + CANDIDATE_PANEL.left,
                page + y * SCREEN_WIDTH + CANDIDATE_PANEL.right + 1);
  return area;
}

// Turned by hand while a question is shown: a key turns the candidates at
// once and they stand as the hand left them; Home (or a few seconds
// untouched) sets them turning by themselves again.
TEST(PracticeByHand, PgUpAndTheArrowsTurnTheCandidatesHomeLetsThemGo) {
  TempFolder dir("by-hand", TempFolder::Enter::NO);
  CompleteSession s(dir.path() / "data");
  s.keys({char_key('p')});
  s.answers({true});
  s.keys({char_key('q')});
  const auto answer = s.host().at_frame_poll;
  std::vector<std::vector<uint8_t>> seen;
  double hand_left_at = 0, turning_again_at = 0;
  s.host().at_frame_poll = [&]() -> std::optional<BiosKey> {
    if (quiz_phase != QUIZ_ASKING || seen.size() > 80) return answer();
    seen.push_back(candidates());
    const size_t n = seen.size();
    if (n == 3) return KEY_PGUP;
    if (n == 5) return KEY_RIGHT;
    if (n == 6) hand_left_at = s.host().now();
    // Standing still until some seconds after the hand left.
    if (n > 7 && turning_again_at == 0 && seen[n - 1] != seen[n - 2])
      turning_again_at = s.host().now();
    if (n == 70) return KEY_LEFT;
    if (n == 72) return KEY_HOME;
    return std::nullopt;
  };
  EXPECT_EQ(s.run(), 0);
  ASSERT_GT(seen.size(), 75u);
  EXPECT_NE(seen[3], seen[2]) << "PgUp tilts at once";
  EXPECT_NE(seen[5], seen[4]) << "Right spins at once";
  EXPECT_EQ(seen[7], seen[6]) << "the hand holds them";
  EXPECT_GT(turning_again_at - hand_left_at, 2.5);
  EXPECT_LT(turning_again_at - hand_left_at, 3.5);
  EXPECT_NE(seen[70], seen[69]) << "Left spins at once";
  EXPECT_EQ(seen[71], seen[70]) << "held after Left";
  EXPECT_NE(seen[72], seen[71]) << "turning again after Home";
  EXPECT_TRUE(s.asked.size() == 1 && s.asked[0].right);
}

// One Practice question answered right after 100 frames of the question
// loop; at_frame is called at each of them, with the frames seen so far,
// and may give a key.
struct HandRun {
  std::vector<std::vector<uint8_t>> seen;  // the candidates at each frame
  bool left_asking = false;  // the question loop left before the answer
  bool bar_moved = false;    // the bar left where it stood at frame 1
};
using AtFrame = std::function<std::optional<BiosKey>(const HandRun& run,
                                                     ProgramDriver& host)>;
HandRun practise_by_hand(const AtFrame& at_frame) {
  TempFolder dir("by-hand", TempFolder::Enter::NO);
  CompleteSession s(dir.path() / "data");
  s.keys({char_key('p')});
  s.answers({true});
  s.keys({char_key('q')});
  HandRun run;
  bool answering = false;
  int16_t slot = -1;
  s.host().at_every_call = [&] {
    if (slot < 0 || answering) return;
    run.left_asking |= quiz_phase != QUIZ_ASKING;
    run.bar_moved |= question_asked().selected_slot != slot;
  };
  const auto answer = s.host().at_frame_poll;
  s.host().at_frame_poll = [&]() -> std::optional<BiosKey> {
    if (quiz_phase != QUIZ_ASKING || run.seen.size() == 100) {
      answering = true;
      return answer();
    }
    if (slot < 0) slot = question_asked().selected_slot;
    run.seen.push_back(candidates());
    return at_frame(run, s.host());
  };
  EXPECT_EQ(s.run(), 0);
  EXPECT_TRUE(s.asked.size() == 1 && s.asked[0].right);
  return run;
}

// The middle of the marked candidate, where a tap would answer.
PointerTap marked_middle() {
  const ScreenRect r = candidate_area(question_asked().selected_slot);
  return {static_cast<int16_t>((r.left + r.right) / 2),
          static_cast<int16_t>((r.top + r.bottom) / 2)};
}

// A drag over the marked candidate turns the candidates away from where
// they would have turned by themselves, never answers nor moves the bar,
// and they turn by themselves again some seconds after the drag moved last.
TEST(PracticeByHand, ADragTurnsTheCandidatesAndNeverAnswers) {
  const HandRun plain = practise_by_hand(
      [](const HandRun&, ProgramDriver&) { return std::nullopt; });
  double moved_last_at = 0, turning_again_at = 0;
  const HandRun dragged = practise_by_hand(
      [&](const HandRun& run, ProgramDriver& host) -> std::optional<BiosKey> {
        const size_t n = run.seen.size();
        // From frame 3 right 48 pixels and down 32, a step a frame.
        const PointerTap at = marked_middle();
        const int16_t k = static_cast<int16_t>(n) - 3;
        if (k == 0) host.pointer_at_next_wait(PointerEvent::press, at.x, at.y);
        if (k >= 1 && k <= 6)
          host.pointer_at_next_wait(PointerEvent::move, at.x + 8 * k, at.y);
        if (k >= 7 && k <= 10)
          host.pointer_at_next_wait(PointerEvent::move, at.x + 48,
                                    at.y + 8 * (k - 6));
        if (k == 11) {
          host.pointer_at_next_wait(PointerEvent::release, at.x + 48,
                                    at.y + 32);
          moved_last_at = host.now();  // the last move was taken here
        }
        if (n > 20 && turning_again_at == 0 &&
            run.seen[n - 1] != run.seen[n - 2])
          turning_again_at = host.now();
        return std::nullopt;
      });
  ASSERT_EQ(dragged.seen.size(), 100u);
  ASSERT_EQ(plain.seen.size(), 100u);
  EXPECT_EQ(dragged.seen[3], plain.seen[3]) << "the same question";
  for (size_t n = 5; n < 15; ++n) {
    EXPECT_NE(dragged.seen[n], plain.seen[n]) << "frame " << n;
    EXPECT_NE(dragged.seen[n], dragged.seen[n - 1]) << "frame " << n;
  }
  EXPECT_FALSE(dragged.left_asking) << "the drag answered";
  EXPECT_FALSE(dragged.bar_moved);
  EXPECT_EQ(dragged.seen[25], dragged.seen[20]) << "held where the hand left";
  EXPECT_GT(turning_again_at - moved_last_at, 2.5);
  EXPECT_LT(turning_again_at - moved_last_at, 3.5);
}

// A drag turns as a hand expects, a picture pixel a degree: across by a
// key's step is that arrow key (the front face goes the drag's way), down
// is PgUp (the top comes forward), up is PgDn.
TEST(PracticeByHand, ADragByAKeysStepTurnsAsThatKey) {
  struct Case {
    int16_t dx, dy;
    BiosKey key;
  };
  const Case cases[] = {{8, 0, KEY_RIGHT},
                        {-8, 0, KEY_LEFT},
                        {0, 8, KEY_PGUP},
                        {0, -8, KEY_PGDN}};
  for (const Case& c : cases) {
    const HandRun keyed = practise_by_hand(
        [&](const HandRun& run, ProgramDriver&) -> std::optional<BiosKey> {
          if (run.seen.size() == 5) return c.key;
          return std::nullopt;
        });
    // Pressed at frame 3, moved at 4; the program takes it at 5.
    const HandRun dragged = practise_by_hand(
        [&](const HandRun& run, ProgramDriver& host) -> std::optional<BiosKey> {
          const PointerTap at = marked_middle();
          if (run.seen.size() == 3)
            host.pointer_at_next_wait(PointerEvent::press, at.x, at.y);
          if (run.seen.size() == 4)
            host.pointer_at_next_wait(PointerEvent::move, at.x + c.dx,
                                      at.y + c.dy);
          return std::nullopt;
        });
    ASSERT_EQ(dragged.seen.size(), keyed.seen.size());
    EXPECT_NE(keyed.seen[5], keyed.seen[4]) << c.dx << ", " << c.dy;
    EXPECT_TRUE(dragged.seen == keyed.seen) << c.dx << ", " << c.dy;
  }
}

// After a wrong answer in Practice the bar starts on another solid, and
// Enter on the one answered wrong says so and is no answer: the second
// chance goes on until another solid is chosen.
TEST(PracticeSecondChance, TheSolidAnsweredWrongCannotBeChosenAgain) {
  TempFolder dir("second-chance", TempFolder::Enter::NO);
  const fs::path folder = dir.path() / "data";
  CompleteSession s(folder);
  s.keys({char_key('p'), char_key('q')});
  int16_t wrong_slot = -1, bar_at_second = -1;
  bool refused = false;
  int stage = 0;
  s.host().at_every_call = [&] {
    if (stage == 3 && quiz_phase == QUIZ_SHOWING_MESSAGE &&
        shows_text(shown(), "That one was wrong. Choose another.",
                   message_box_left + 2, message_box_top + 3, 15))
      refused = true;
  };
  s.host().at_frame_poll = [&]() -> std::optional<BiosKey> {
    if (quiz_phase == QUIZ_EXPLAINING) return KEY_ENTER;
    if (quiz_phase != QUIZ_ASKING) return std::nullopt;
    int16_t right = 0;
    while (CANDIDATE_ORDERS[question_asked().order_index][right] != 0) ++right;
    switch (stage) {
      case 0:  // the first answer, wrong
        if (question_asked().selected_slot == right) return KEY_DOWN;
        wrong_slot = question_asked().selected_slot;
        stage = 1;
        return KEY_ENTER;
      case 1:  // the second chance's first frame
        bar_at_second = question_asked().selected_slot;
        stage = 2;
        [[fallthrough]];
      case 2:  // back to the solid answered wrong, and Enter on it
        if (question_asked().selected_slot != wrong_slot) return KEY_DOWN;
        stage = 3;
        return KEY_ENTER;
      case 3:  // then the right one
        if (question_asked().selected_slot != right) return KEY_DOWN;
        stage = 4;
        return KEY_ENTER;
      default:
        return KEY_ESC;
    }
  };
  EXPECT_EQ(s.run(), 0);
  EXPECT_EQ(stage, 4);
  EXPECT_NE(bar_at_second, wrong_slot);
  EXPECT_TRUE(refused);
  // Two answers: the wrong one and the right one.
  std::vector<int16_t> chosen;
  for (const Result& r :
       parse_record(read_file(folder / RECORD_FILE_NAME)).results)
    if (r.kind == RESULT_ANSWER) chosen.push_back(r.chosen);
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_NE(chosen[0], 0);
  EXPECT_EQ(chosen[1], 0);
}

}  // namespace
}  // namespace arkenta
