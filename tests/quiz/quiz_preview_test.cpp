// The whole program plays the Demonstration through all five types; the
// frame it shows at a chosen point of each question must be, pixel for
// pixel, the picture arkenta-preview draws for that type, order and frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/display_model.h"
#include "geometry/fixed_point.h"
#include "platform/adapter.h"
#include "platform/png_file.h"
#include "platform/scripted_host.h"
#include "quiz/quiz_controller.h"
#include "quiz/quiz_screen.h"
#include "quiz/quiz_script.h"
#include "shapes/object_types.h"
#include "shell/menus.h"
#include "shell/program_entry.h"
#include "support/png_reader.h"
#include "support/quiz_answers.h"
#include "support/temp_folder.h"

#ifndef ARKENTA_PREVIEW_EXE
#error "ARKENTA_PREVIEW_EXE names the built arkenta-preview"
#endif
namespace arkenta::quiz_test {
namespace {

// Runs the whole program under a scripted host and, at one chosen loop frame per object type,
// copies the page on view, its palette and the question's order. Once the run has ended, each
// copy's order and frame number go to the preview program as arguments, and the PNG it writes is
// compared index by index and colour by colour. The preview calls thus depend on what the run
// recorded, so the run has to finish first.
struct Capture {
  int order = -1;
  int frame = -1;
  std::vector<uint8_t> pixels;
  uint8_t palette[16] = {};
};

// The loop frame of each type's question at which the screen is compared:
// a different number of turns for each.
int frame_for_type(int type) { return 5 + 7 * type; }

TEST(QuizAndPreview, TheShownFrameIsThePreviewOfTheSameQuestion) {
  ASSERT_EQ(chdir(ARKENTA_RUN_DIR), 0);
  ProgramDriver host;
  QuizScript script(host);
  // The program as it starts: the quiz's state at its initial values.
  current_type = 0;
  // These are globals shared with other tests in the same process, so they are reset before the
  // program runs.
  quiz_draw_page = 0;
  current_menu = 0;
  destroy_matrix_stack();

  script.add(press(WaitKind::Outside, 1, {char_key('d')}));  // Demonstration
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    if (type < OBJECT_TYPE_COUNT - 1) {
      // Frame indices start at 0 but a step counts waits from 1, hence the + 1: for type 2 the
      // frame is 19 and the keys go in at the 20th wait. The observer runs before the keys of the
      // same wait, so the captured frame is still unanswered.
      script.add(Step{WaitKind::LoopFrame, frame_for_type(type) + 1,
                      keys_to_answer_right});
    } else {
      script.add(
          press(WaitKind::LoopFrame, frame_for_type(type) + 1, {KEY_ESC}));
    }
  }
  script.add(press(WaitKind::Outside, 1, {char_key('q')}));  // Quit

  std::vector<Capture> captures(OBJECT_TYPE_COUNT);
  script.observe([&](const Wait& w, const uint8_t* shown) {
    // Question n is expected to have type n; the question check keeps a later question of the same
    // type from overwriting the capture.
    if (w.kind != WaitKind::LoopFrame || w.index != frame_for_type(w.type) ||
        w.question != w.type) {
      return;
    }
    Capture& c = captures[w.type];
    c.order = question_asked().order_index;
    c.frame = w.index;
    // The pointer refers to a live page that later frames redraw, so the pixels are copied.
    c.pixels.assign(shown, shown + SCREEN_WIDTH * SCREEN_HEIGHT);
    for (int i = 0; i < 16; ++i) c.palette[i] = adapter_palette(i);
  });

  ASSERT_EQ(host.run(), 0);
  ASSERT_TRUE(script.script_done());

  const TempFolder pictures("quiz-preview", TempFolder::Enter::NO);
  const std::string folder = pictures.path().string();
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    const Capture& c = captures[type];
    // A frame that was never captured still holds -1 and stops the test here.
    ASSERT_EQ(c.frame, frame_for_type(type));
    const std::string png = folder + "/type" + std::to_string(type) + ".png";
    const std::string command =
        std::string(ARKENTA_PREVIEW_EXE) + " --data " + ARKENTA_RUN_DIR +
        " --type " + std::to_string(type) + " --level 0 --question 3" +
        " --order " + std::to_string(c.order) + " --frames " +
        std::to_string(c.frame) + " -o " + png;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    PngImage image;
    std::string error;
    ASSERT_TRUE(read_png(png, &image, &error)) << error;
    ASSERT_TRUE(image.indexed);
    ASSERT_EQ(image.width, SCREEN_WIDTH);
    ASSERT_EQ(image.height, SCREEN_HEIGHT);
    int differing = 0;
    int first_x = -1;
    int first_y = -1;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const size_t at = static_cast<size_t>(y) * SCREEN_WIDTH + x;
        if (image.indices[at] == c.pixels[at]) continue;
        // Only the first mismatch in row order is kept for the failure message.
        if (differing++ == 0) {
          first_x = x;
          first_y = y;
        }
      }
    }
    EXPECT_EQ(differing, 0)
        << "first at (" << first_x << ", " << first_y << ") " << command;
    ASSERT_GE(image.palette.size(), 16u);
    for (int i = 0; i < 16; ++i) {
      const Rgb want = rgb_of_palette_value(c.palette[i]);
      EXPECT_EQ(image.palette[i].r, want.r) << "palette " << i;
      EXPECT_EQ(image.palette[i].g, want.g) << "palette " << i;
      EXPECT_EQ(image.palette[i].b, want.b) << "palette " << i;
    }
    // rmdir removes only an empty folder, so each picture is deleted first.
    std::remove(png.c_str());
  }
  rmdir(folder.c_str());
}

}  // namespace
}  // namespace arkenta::quiz_test
