#include "quiz/practice_explanation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/keyboard.h"
#include "display/screen_layout.h"
#include "geometry/renderer.h"
#include "geometry/view.h"
#include "platform/scripted_host.h"
#include "quiz/quiz_setup.h"
#include "shapes/shape_storage.h"

namespace arkenta {
namespace {

using quiz_test::start_up_for_quiz;

void load_type(int16_t type) {
  const ObjectTypeInfo& info = object_types[type];
  fold_stages =
      alloc_table4(FOLD_STAGE_COUNT, info.face_count, info.points_per_face, 3);
  view_points = alloc_table3(info.face_count, info.points_per_face, 3);
  load_object_file(type);
  current_object_type = type;
}

void release_type() {
  free_table3(view_points);
  view_points = nullptr;
  free_table4(fold_stages);
  fold_stages = nullptr;
}

// Some pixel next to the middle of each edge of the polygon has the colour.
bool edges_show(const CapturedFrame& frame, const ScreenPoint* corners,
                int count, uint8_t colour) {
  for (int k = 0; k < count; ++k) {
    const ScreenPoint a = corners[k], b = corners[(k + 1) % count];
    const int x = (a.x + b.x) / 2, y = (a.y + b.y) / 2;
    bool seen = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        seen |= frame.pixel(x + dx, y + dy) == colour;
    if (!seen) return false;
  }
  return true;
}

// The white text of the box's line, as a mask, from a frame or a page.
std::vector<bool> text_pixels(const uint8_t* pixels, int top, int column,
                              int length) {
  std::vector<bool> mask;
  for (int y = top + 3; y < top + 17; ++y)
    for (int x = 8 * column; x < 8 * (column + length); ++x)
      mask.push_back(pixels[y * SCREEN_WIDTH + x] == 15);
  return mask;
}

// On the screen, for every question of the bank and both wrong candidates:
// the face marked on the chosen solid blinks white where it faces the
// viewer, the net face that folds onto it blinks white on the net, and the
// box says the reason without covering the marked net face.
TEST(PracticeExplanation, EveryWrongCandidateOfTheBankIsMarkedOnTheScreen) {
  ScriptedHost host;
  start_up_for_quiz(1);
  for (int16_t type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    load_type(type);
    for (int level = 0; level < LEVEL_COUNT; ++level)
      for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q)
        for (int16_t slot = 1; slot < 3; ++slot) {
          const uint8_t* colourings = questions[type][level][q];
          const std::string where = "type " + std::to_string(type) + " level " +
                                    std::to_string(level) + " question " +
                                    std::to_string(q) + " candidate " +
                                    std::to_string(slot);
          // A key while the marks are white the first time.
          host.key_at_time(host.now() + 0.35, KEY_ENTER);
          CapturedFrame last;
          host.on_present([&](const CapturedFrame& f) { last = f; });
          WrongAnswerReason reason;
          ASSERT_TRUE(show_wrong_answer_reason(type, colourings[0], colourings,
                                               slot, &reason))
              << where;
          host.on_present(nullptr);
          ASSERT_FALSE(last.pixels.empty()) << where;

          ScreenPoint net[8], candidate[8];
          load_identity();
          set_view(NET_VIEW, VIEW_NET);
          const int n = project_face_corners(type, 0, reason.net_face, net);
          load_identity();
          rotate_about_axis(reason.tilt, AXIS_X);
          rotate_about_axis(reason.spin, AXIS_Y);
          set_view(slot_view(slot), VIEW_SOLID);
          project_face_corners(type, FOLD_STAGE_COUNT - 1,
                               reason.candidate_face, candidate);
          EXPECT_TRUE(edges_show(last, net, n, 15)) << where << ": net face";
          EXPECT_TRUE(edges_show(last, candidate, n, 15))
              << where << ": candidate face";

          int top = net[0].y, bottom = net[0].y;
          for (int k = 0; k < n; ++k) {
            top = std::min<int>(top, net[k].y);
            bottom = std::max<int>(bottom, net[k].y);
          }
          const int box_top = message_box_top;
          EXPECT_TRUE(bottom < box_top || top > box_top + 20) << where;
          const int length = static_cast<int>(std::strlen(reason.message));
          const std::vector<bool> seen = text_pixels(
              last.pixels.data(), box_top, message_box_left + 2, length);
          select_pages(1, 1);
          set_colour(8);
          fill_rectangle(0, static_cast<int16_t>(box_top), LAST_COLUMN,
                         static_cast<int16_t>(box_top + 20));
          draw_text(reason.message, static_cast<int16_t>(message_box_left + 2),
                    static_cast<int16_t>(box_top + 3), 15);
          EXPECT_EQ(seen, text_pixels(page_pixels(1), box_top,
                                      message_box_left + 2, length))
              << where << ": " << reason.message;
          reset_quiz_screen();
          select_pages(0, 0);
        }
    release_type();
  }
}

}  // namespace
}  // namespace arkenta
