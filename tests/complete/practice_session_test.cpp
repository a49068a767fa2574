// Practice's wrong answer through the program's entry on the scripted host:
// the fold-up animation paused, stepped and ended by the user, then the
// reason on the screen until a key; the demonstration and the scored
// quizzes never explain.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "complete/complete_session.h"
#include "quiz/wrong_answer.h"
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
          current_type,
          questions[current_type][question_level][question_number][0],
          candidate_colourings[selected_slot], &reason));
      reason_shown = true;
      for (int i = 0; i < reason.line_count; ++i)
        reason_shown &=
            shows_text(shown(), reason.lines[i], message_box_left + 2,
                       message_box_top + 3 + 14 * i, 15);
      EXPECT_GT(white_in(slot_view(selected_slot)), 0);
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
      {{"/complete"}, {KEY_LEFT, char_key('q')}, {KEY_RIGHT, char_key('q')}},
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

// Turned by hand while a question is shown: a key turns the candidates at
// once and they stand as the hand left them; Home (or a few seconds
// untouched) sets them turning by themselves again.
TEST(PracticeByHand, PgUpAndTheArrowsTurnTheCandidatesHomeLetsThemGo) {
  TempFolder dir("by-hand", TempFolder::Enter::NO);
  CompleteSession s(dir.path() / "data");
  s.keys({char_key('p')});
  s.answers({true});
  s.keys({char_key('q')});
  auto candidates = [] {
    const uint8_t* page = shown();
    std::vector<uint8_t> area;
    for (int y = CANDIDATE_PANEL.top; y <= CANDIDATE_PANEL.bottom; ++y)
      area.insert(area.end(), page + y * SCREEN_WIDTH + CANDIDATE_PANEL.left,
                  page + y * SCREEN_WIDTH + CANDIDATE_PANEL.right + 1);
    return area;
  };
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

}  // namespace
}  // namespace arkenta
