#include "quiz/clear_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display_model.h"
#include "display/rasteriser.h"
#include "display/screen_layout.h"
#include "geometry/renderer.h"
#include "geometry/view.h"
#include "hosts/scripted_host.h"
#include "quiz/quiz_controller.h"
#include "quiz/quiz_setup.h"
#include "shapes/object_types.h"
#include "shapes/shape_storage.h"

namespace arkenta {
namespace {

std::vector<std::string> lines_of(const ClearBox& box) {
  return std::vector<std::string>(box.lines, box.lines + box.line_count);
}

std::vector<uint8_t> page_now() {
  const uint8_t* p = page_pixels(draw_page);
  return std::vector<uint8_t>(p, p + SCREEN_PIXELS);
}

// What showing the box changed on the page lies on the net area's
// background only, and taking it away puts the page back as it was.
// Returns the pixels it changed.
int shown_on_background(const ClearBox& box, const std::string& where) {
  const std::vector<uint8_t> before = page_now();
  show_clear_box(box);
  const std::vector<uint8_t> with = page_now();
  remove_clear_box(box);
  EXPECT_EQ(page_now(), before) << where << ": not put back";
  int changed = 0;
  for (int i = 0; i < SCREEN_PIXELS; ++i) {
    if (with[i] == before[i]) continue;
    ++changed;
    const int x = i % SCREEN_WIDTH, y = i / SCREEN_WIDTH;
    EXPECT_TRUE(contains(NET_VIEW, x, y)) << where << " at " << x << ", " << y;
    if (before[i] != 0) {
      ADD_FAILURE() << where << ": covers a painted pixel at " << x << ", "
                    << y;
      return changed;
    }
  }
  return changed;
}

class ClearBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    quiz_test::start_up_for_quiz(1);
    select_pages(0, 0);
    set_colour(0);
    fill_rectangle(NET_VIEW);
  }
  ScriptedHost host_;
};

// Painted blocks leave free places of different sizes: the box takes the
// widest wrapping that fits somewhere, keeps the text's words and their
// order, its lines as they were where they fit, and falls back to the usual
// place, saying so, when nothing is free.
TEST_F(ClearBoxTest, TakesTheWidestWrappingThatFitsClearOfThePaintedPixels) {
  const std::string sentence = "On the net, this face is all light blue;";
  const std::string second = "on the one you chose it is plain gray.";
  struct Case {
    const char* name;
    ScreenRect free;  // everything else of the net's area is painted
    size_t lines;     // as placed
  };
  const Case cases[] = {
      {"a band across", {0, 200, DIVIDER_COLUMN - 1, 260}, 2},
      // 13 characters a line: the box and its saved cells in 150 pixels.
      {"a column at the left", {0, 18, 150, LAST_ROW}, 8},
      {"a box too small", {40, 40, 120, 60}, 0},
  };
  for (const Case& c : cases) {
    set_colour(7);
    fill_rectangle(NET_VIEW);
    set_colour(0);
    fill_rectangle(c.free);
    const ClearBox box = place_clear_box((sentence + "\n" + second).c_str());
    std::string joined;
    for (const std::string& line : lines_of(box))
      joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, sentence + " " + second) << c.name;
    if (c.lines == 0) {
      EXPECT_FALSE(box.clear) << c.name;
      EXPECT_EQ(box.top, MESSAGE_BOX_TOP) << c.name;
      EXPECT_EQ(lines_of(box), (std::vector<std::string>{sentence, second}));
      continue;
    }
    EXPECT_TRUE(box.clear) << c.name;
    EXPECT_EQ(static_cast<size_t>(box.line_count), c.lines) << c.name;
    if (c.lines == 2) {
      EXPECT_EQ(lines_of(box), (std::vector<std::string>{sentence, second}));
    }
    EXPECT_GT(shown_on_background(box, c.name), 0);
  }
}

// Every message practice and the quizzes show over a question, on the net
// of every question of the bank: on the background only, put back after.
TEST_F(ClearBoxTest, EveryMessageOverEveryQuestionLeavesTheNetClear) {
  const char* const messages[] = {
      "Loading ...",
      "Correct!",
      "No.  Watch and try again.",
      "Sorry. The top one is correct. Watch.",
      "Sorry. The middle one is correct. Watch.",
      "Sorry. The bottom one is correct. Watch.",
      "That one was wrong. Choose another.",
      "Missed 1 of 1: yours has the bar.",
      "Missed 10 of 10: yours has the bar.",
  };
  int placed = 0;
  for (int16_t type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    const ObjectTypeInfo& info = object_types[type];
    fold_stages = alloc_table4(FOLD_STAGE_COUNT, info.face_count,
                               info.points_per_face, 3);
    view_points = alloc_table3(info.face_count, info.points_per_face, 3);
    load_object_file(type);
    current_object_type = type;
    for (int level = 0; level < LEVEL_COUNT; ++level)
      for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
        set_colour(0);
        fill_rectangle(NET_VIEW);
        set_view(NET_VIEW, VIEW_NET);
        load_identity();
        draw_net(type, questions[type][level][q][0], 0);
        for (const char* message : messages) {
          const std::string where = "type " + std::to_string(type) + " level " +
                                    std::to_string(level) + " question " +
                                    std::to_string(q + 1) + ": " + message;
          const ClearBox box = place_clear_box(message);
          ASSERT_TRUE(box.clear) << where;
          ASSERT_GT(shown_on_background(box, where), 0) << where;
          ++placed;
        }
      }
    free_table3(view_points);
    view_points = nullptr;
    free_table4(fold_stages);
    fold_stages = nullptr;
  }
  EXPECT_EQ(placed, OBJECT_TYPE_COUNT * LEVEL_COUNT * QUESTIONS_PER_LEVEL *
                        static_cast<int>(std::size(messages)));
}

}  // namespace
}  // namespace arkenta
