#include "quiz/quiz_controller.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/display_model.h"
#include "display/keyboard.h"
#include "geometry/fixed_point.h"
#include "platform/bios.h"
#include "platform/scripted_host.h"
#include "quiz/quiz_screen.h"
#include "quiz/quiz_script.h"
#include "quiz/quiz_setup.h"
#include "shapes/object_types.h"
#include "shapes/shape_storage.h"
#include "support/quiz_answers.h"

namespace arkenta::quiz_test {
namespace {

constexpr BiosKey UP = KEY_UP;
constexpr BiosKey DOWN = KEY_DOWN;
constexpr BiosKey LEFT = KEY_LEFT;
constexpr BiosKey F1 = KEY_F1;
constexpr BiosKey ENTER = KEY_ENTER;
constexpr BiosKey ESC = KEY_ESC;
constexpr BiosKey LETTER_A = char_key('a');
constexpr BiosKey LETTER_X = char_key('x');

using enum WaitKind;

bool area_equal(const uint8_t* a, const uint8_t* b, int left, int top,
                int right, int bottom) {
  for (int y = top; y <= bottom; ++y) {
    if (std::memcmp(a + y * SCREEN_WIDTH + left, b + y * SCREEN_WIDTH + left,
                    right - left + 1) != 0) {
      return false;
    }
  }
  return true;
}

bool same_matrix(const Matrix4& a, const Matrix4& b) {
  return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

// The net's matrix at the start of animation frame `frame`: each frame turns
// it by 4 degrees about y after drawing, and the first four frames tilt it
// back by 2.5 degrees about x (the last four forward) in the net's own frame.
Matrix4 animation_matrix(int frame) {
  push_matrix();
  load_identity();
  for (int i = 0; i < frame; ++i) {
    if (i <= 3 || i >= 86) {
      rotate_about_axis(i * -4.0, 2);
      rotate_about_axis(i <= 3 ? -2.5 : 2.5, 1);
      rotate_about_axis(i * 4.0, 2);
    }
    rotate_about_axis(4, 2);
  }
  const Matrix4 m = current_matrix();
  pop_matrix();
  return m;
}

// A matrix turned further about y, as the frame loop turns it after each
// frame.
Matrix4 turned(const Matrix4& m, double degrees) {
  push_matrix();
  current_matrix() = m;
  rotate_about_axis(degrees, 2);
  const Matrix4 result = current_matrix();
  pop_matrix();
  return result;
}

std::vector<uint8_t> visible_copy(const uint8_t* page) {
  return std::vector<uint8_t>(page, page + SCREEN_WIDTH * SCREEN_HEIGHT);
}

// Runs one Demonstration (or more) with a script and keeps what the user saw
// of each message.
class QuizScenario : public ::testing::Test {
 protected:
  void start(int order) {
    start_up_for_quiz(seed_for_order(order));
    script_.observe([this](const Wait& wait, const uint8_t* shown) {
      if (wait.kind == Pause && wait.index == 0) {
        boxes_.push_back(see_box(shown));
        pause_lengths_.push_back(0);
      }
      if (wait.kind == Pause) ++pause_lengths_.back();
      if (also_) also_(wait, shown);
    });
  }

  std::vector<std::string> messages_seen() const {
    std::vector<std::string> texts;
    for (const SeenBox& box : boxes_) texts.push_back(message_in(box));
    return texts;
  }

  // The kinds of the waits of one question, in order, with runs collapsed.
  std::vector<WaitKind> phases(int question) const {
    std::vector<WaitKind> kinds;
    for (const Wait& w : script_.log()) {
      if (w.question != question) continue;
      if (kinds.empty() || kinds.back() != w.kind) kinds.push_back(w.kind);
    }
    return kinds;
  }

  ProgramDriver host_;
  QuizScript script_{host_};
  QuizScript::Observer also_;
  std::vector<SeenBox> boxes_;
  std::vector<int> pause_lengths_;
};

TEST_F(QuizScenario, RightAnswerShowsCorrectAndMovesOnToTheNextType) {
  start(0);  // the top solid is the right one
  script_.add(Step{LoopFrame, 1, keys_to_answer_right});
  // A key pressed during "Correct!" is thrown away by the next question.
  script_.add(press(Pause, 5, {ESC}));
  script_.add(press(LoopFrame, 2, {ESC}));
  std::vector<int> bar_slots_q1;
  also_ = [&](const Wait& w, const uint8_t* shown) {
    if (w.kind == Pause && w.index == 0) {
      // The box stands over the frame just shown, bar on the answered slot.
      EXPECT_EQ(bar_rows(shown), expected_bar_rows(0));
    }
    if (w.kind == LoopFrame && w.question == 1) {
      bar_slots_q1.push_back(bar_rows(shown).first);
    }
  };
  run_quiz();

  EXPECT_EQ(messages_seen(), std::vector<std::string>{"Correct!"});
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].left, 26);
  EXPECT_EQ(boxes_[0].right, 38);
  EXPECT_EQ(pause_lengths_, std::vector<int>{27});
  EXPECT_EQ(phases(0), (std::vector<WaitKind>{NewQuestion, LoopFrame, Pause}));
  // The next question is the hexahedron's, with the bar back on the middle
  // solid, and only the Esc pressed in its loop ends it.
  EXPECT_EQ(phases(1), (std::vector<WaitKind>{NewQuestion, LoopFrame}));
  EXPECT_EQ(script_.log().back().type, 1);
  EXPECT_EQ(bar_slots_q1, (std::vector<int>{expected_bar_rows(1).first,
                                            expected_bar_rows(1).first}));
  EXPECT_EQ(current_type, 2);
}

TEST_F(QuizScenario,
       WrongThenRightPlaysTheAnimationOnceWithTheCandidatesStill) {
  start(3);  // the middle solid is the right one
  script_.add(Step{LoopFrame, 3, keys_to_answer_wrong});
  script_.add(Step{LoopFrame, 2, keys_to_answer_right});
  script_.add(press(LoopFrame, 1, {ESC}));

  std::vector<uint8_t> net_before_answer;
  std::vector<uint8_t> panel_at_first_animation_frame;
  int bars_during_animation = 0;
  int panel_changes = 0;
  int first_slot_after = -1;
  bool net_back = false;
  Matrix4 matrix_at_answer{};
  bool candidates_went_on = false;
  int wrong_animation_matrices = 0;
  also_ = [&](const Wait& w, const uint8_t* shown) {
    if (w.question != 0) return;
    if (w.kind == LoopFrame && w.index == 0)
      net_before_answer = visible_copy(shown);
    // The first still flip still shows the answered frame; from the second
    // on, neither page has a bar until the loop draws one again.
    if ((w.kind == StillCandidates && w.index == 1) || w.kind == Animation ||
        w.kind == FlatNet) {
      if (bar_rows(shown).first >= 0) ++bars_during_animation;
    }
    if (w.kind == Animation || w.kind == FlatNet) {
      if (bar_rows(page_pixels(draw_page)).first >= 0) ++bars_during_animation;
    }
    if (w.kind == Animation) {
      if (w.index == 0) {
        panel_at_first_animation_frame = visible_copy(shown);
      } else if (!area_equal(shown, panel_at_first_animation_frame.data(), 500,
                             18, 639, 349)) {
        ++panel_changes;
      }
    }
    if (w.kind == Pause && w.index == 0) matrix_at_answer = current_matrix();
    if (w.kind == Animation &&
        !same_matrix(current_matrix(), animation_matrix(w.index))) {
      ++wrong_animation_matrices;
    }
    if (w.kind == LoopFrame && question_asked().miss_count == 1 &&
        first_slot_after < 0) {
      first_slot_after = question_asked().selected_slot;
      // The candidates turn on from where they stopped: one step on from
      // the frame answered in.
      candidates_went_on =
          same_matrix(current_matrix(), turned(matrix_at_answer, 4));
      // The flat net is back exactly as it stood before the animation.
      net_back = area_equal(shown, net_before_answer.data(), 0, 18, 498, 349);
    }
  };
  run_quiz();

  EXPECT_EQ(messages_seen(), (std::vector<std::string>{
                                 "No.  Watch and try again.", "Correct!"}));
  EXPECT_EQ(boxes_[0].left, 17);
  EXPECT_EQ(boxes_[0].right, 46);
  EXPECT_EQ(pause_lengths_, (std::vector<int>{36, 27}));
  EXPECT_EQ(phases(0), (std::vector<WaitKind>{NewQuestion, LoopFrame, Pause,
                                              StillCandidates, Animation,
                                              FlatNet, LoopFrame, Pause}));
  EXPECT_EQ(script_.count(Animation), 90);
  EXPECT_EQ(bars_during_animation, 0);
  EXPECT_EQ(panel_changes, 0) << "the candidates stand still while the net "
                                 "folds";
  EXPECT_EQ(first_slot_after, 2) << "the bar stays on the wrong answer";
  EXPECT_TRUE(net_back);
  EXPECT_TRUE(candidates_went_on);
  EXPECT_EQ(wrong_animation_matrices, 0);
  EXPECT_EQ(matrix_stack->below, nullptr);
}

// Two wrong answers: the second message names the right solid, and the next
// type follows without a key.
class WrongTwice : public QuizScenario,
                   public ::testing::WithParamInterface<int> {};

TEST_P(WrongTwice, SorryNamesTheSlotOfTheRightSolid) {
  const int order = GetParam();
  start(order);
  script_.add(Step{LoopFrame, 1, keys_to_answer_wrong});
  // The bar stays where it was: Enter answers with the same wrong solid.
  script_.add(press(FlatNet, 2, {ENTER}));
  script_.add(press(LoopFrame, 1, {ESC}));
  int seen_order = -1;
  uint8_t seen_colourings[3] = {};
  also_ = [&](const Wait& w, const uint8_t*) {
    if (w.kind == LoopFrame && w.question == 0 && w.index == 0) {
      seen_order = question_asked().order_index;
      std::memcpy(seen_colourings, question_asked().candidate_colourings, 3);
    }
  };
  run_quiz();

  static const char* const SORRY[3] = {
      "Sorry. The top one is correct. Watch.",
      "Sorry. The middle one is correct. Watch.",
      "Sorry. The bottom one is correct. Watch.",
  };
  int right_slot = 0;
  while (CANDIDATE_ORDERS[order][right_slot] != 0) ++right_slot;
  EXPECT_EQ(seen_order, order);
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(
        seen_colourings[slot],
        questions[0][DEMO_LEVEL][DEMO_QUESTION][CANDIDATE_ORDERS[order][slot]]);
  }
  EXPECT_EQ(messages_seen(),
            (std::vector<std::string>{"No.  Watch and try again.",
                                      SORRY[right_slot]}));
  EXPECT_EQ(boxes_[1].right - boxes_[1].left,
            static_cast<int>(std::strlen(SORRY[right_slot])) + 4);
  if (right_slot == 1) {
    EXPECT_EQ(boxes_[1].left, 10);
    EXPECT_EQ(boxes_[1].right, 54);
  }
  EXPECT_EQ(pause_lengths_, (std::vector<int>{36, 36}));
  EXPECT_EQ(script_.count(Animation, 0), 180);
  // The question ends with the flat net back; the hexahedron's set-up
  // follows at once.
  EXPECT_EQ(phases(0), (std::vector<WaitKind>{
                           NewQuestion, LoopFrame, Pause, StillCandidates,
                           Animation, FlatNet, LoopFrame, Pause,
                           StillCandidates, Animation, FlatNet}));
  EXPECT_EQ(phases(1), (std::vector<WaitKind>{NewQuestion, LoopFrame}));
  EXPECT_EQ(current_type, 2);
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, WrongTwice, ::testing::Range(0, 6));

TEST_F(QuizScenario, EscInTheFrameLoopLeavesTheLastFrameOnView) {
  start(0);
  script_.add(press(LoopFrame, 5, {ESC}));
  run_quiz();

  EXPECT_EQ(script_.count(LoopFrame), 5);
  EXPECT_EQ(current_type, 1);
  EXPECT_EQ(fold_stages, nullptr);
  EXPECT_EQ(view_points, nullptr);
  EXPECT_EQ(matrix_stack->below, nullptr);
  // The page on view is the one drawn on and read from, and it is the frame
  // last presented: net, candidates and bar.
  EXPECT_EQ(adapter_shown_page(), quiz_draw_page);
  EXPECT_EQ(draw_page, quiz_draw_page);
  EXPECT_EQ(source_page, quiz_draw_page);
  const uint8_t* shown =
      page_pixels(static_cast<int16_t>(adapter_shown_page()));
  EXPECT_EQ(visible_copy(shown), host_.last_frame().pixels);
  EXPECT_EQ(bar_rows(shown), expected_bar_rows(1));
  int net_pixels = 0;
  for (int y = 18; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x <= 498; ++x) net_pixels += pixel(shown, x, y) != 0;
  }
  EXPECT_GT(net_pixels, 1000);
}

TEST_F(QuizScenario, KeyDuringTheMessageCutsTheAnimationAfterItsFirstFrame) {
  start(0);
  script_.add(press(LoopFrame, 1, {ENTER}));  // the middle one: wrong
  script_.add(press(Pause, 5, {LETTER_A}));
  script_.add(press(FlatNet, 2, {ESC}));
  run_quiz();

  EXPECT_EQ(pause_lengths_, std::vector<int>{36}) << "the pause reads no key";
  EXPECT_EQ(script_.count(Animation), 1);
  // The key was read by the animation: the Esc is the next key the loop
  // sees, in its first frame after the animation.
  EXPECT_EQ(phases(0), (std::vector<WaitKind>{NewQuestion, LoopFrame, Pause,
                                              StillCandidates, Animation,
                                              FlatNet, LoopFrame}));
  EXPECT_EQ(script_.count(LoopFrame), 2);
}

TEST_F(QuizScenario, EscDuringTheAnimationEndsOnlyTheAnimation) {
  start(0);
  script_.add(press(LoopFrame, 1, {ENTER}));
  script_.add(press(Animation, 11, {ESC}));
  script_.add(press(LoopFrame, 3, {ESC}));
  std::vector<int> misses_after;
  also_ = [&](const Wait& w, const uint8_t*) {
    if (w.kind == LoopFrame && w.index > 0)
      misses_after.push_back(question_asked().miss_count);
  };
  run_quiz();

  EXPECT_EQ(script_.count(Animation), 11);
  EXPECT_EQ(misses_after, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(current_type, 1);
}

TEST_F(QuizScenario, UpAndDownMoveTheBarAroundAndOtherKeysAreReadOnePerFrame) {
  start(0);
  script_.add(press(LoopFrame, 1,
                    {UP, UP, DOWN, DOWN, DOWN, LETTER_X, LEFT, F1, ENTER}));
  script_.add(press(FlatNet, 2, {ESC}));
  std::vector<std::pair<int, int>> bars;
  also_ = [&](const Wait& w, const uint8_t* shown) {
    if (w.kind == LoopFrame) bars.push_back(bar_rows(shown));
  };
  run_quiz();

  // Each frame shows the bar where the key read in the frame before left it;
  // the keys that mean nothing take a frame each. The Enter on the bottom
  // (wrong) solid is the first answer.
  const std::vector<int> slots = {1, 0, 2, 0, 1, 2, 2, 2, 2};
  ASSERT_GE(bars.size(), slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    EXPECT_EQ(bars[i], expected_bar_rows(slots[i])) << "frame " << i;
  }
  EXPECT_EQ(bars.size(), slots.size() + 1);
  EXPECT_EQ(messages_seen(),
            std::vector<std::string>{"No.  Watch and try again."});
}

TEST_F(QuizScenario, TheTypeCarriesOverFromOneDemonstrationToTheNext) {
  start(1);
  script_.add(Step{LoopFrame, 1, keys_to_answer_right});
  script_.add(Step{LoopFrame, 1, keys_to_answer_right});
  script_.add(press(LoopFrame, 3, {ESC}));  // during the octahedron
  std::vector<std::pair<int16_t, int16_t>> loading_boxes;
  also_ = [&](const Wait& w, const uint8_t*) {
    if (w.kind == NewQuestion)
      loading_boxes.push_back({message_box_left, message_box_right});
  };
  run_quiz();
  EXPECT_EQ(current_type, 3);

  script_.add(press(LoopFrame, 1, {ESC}));
  run_quiz();

  std::vector<int16_t> types;
  for (const Wait& w : script_.log()) {
    if (w.kind == NewQuestion && (types.empty() || types.back() != w.type)) {
      types.push_back(w.type);
    }
  }
  EXPECT_EQ(types, (std::vector<int16_t>{0, 1, 2, 3}));
  EXPECT_EQ(current_type, 4);
  // "Loading ..." was the last box before each set-up.
  for (const auto& box : loading_boxes) {
    EXPECT_EQ(box, (std::pair<int16_t, int16_t>{24, 39}));
  }
}

TEST(PollAnswerKey, MapsEachKeyAndReadsAtMostOne) {
  ScriptedHost host;
  struct Case {
    BiosKey key;
    AnswerKey answer;
  };
  const Case cases[] = {
      {UP, ANSWER_UP},
      {DOWN, ANSWER_DOWN},
      {ENTER, ANSWER_ENTER},
      {ESC, ANSWER_ESCAPE},
      {LEFT, ANSWER_NONE},
      {LETTER_X, ANSWER_NONE},
      {{true, CHAR_ENTER}, ANSWER_NONE},  // an extended key with Enter's code
      {{false, SCAN_UP}, ANSWER_NONE},    // the character 'H', Up's scan code
  };
  EXPECT_EQ(poll_answer_key(), ANSWER_NONE);
  for (const Case& c : cases) {
    bios_push_key(c.key);
    bios_push_key(ENTER);
    EXPECT_EQ(poll_answer_key(), c.answer)
        << c.key.extended << " " << c.key.code;
    EXPECT_EQ(key_ready(), 1) << "only one key is read";
    flush_keyboard();
  }
}

}  // namespace
}  // namespace arkenta::quiz_test
