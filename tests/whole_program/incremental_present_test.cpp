// The window image built by drawing only what changed is, after every
// present of a whole session, byte for byte the image a whole-window draw
// of the same frame gives, at window sizes with whole and broken scale
// factors, with bars, and smaller than the picture. The session runs the
// real program on the generated data files: menus, the quiz with its page
// flips, message boxes and fold-up animation, and the information screens.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pc/key_codes.h"
#include "presentation/frame_presenter.h"
#include "support/data_files.h"
#include "support/program_driver.h"

namespace arkenta {
namespace {

// One window: its image as the incremental path keeps it, and the screen,
// which receives only the rectangles that path reports.
struct Window {
  int width, height;
  FramePresenter presenter, whole;
  std::vector<uint32_t> image, screen, whole_image;
  std::vector<PixelRect> changed;
  int64_t partial_draws = 0;

  Window(int w, int h)
      : width(w), height(h), image(w * h), screen(w * h), whole_image(w * h) {}
  PresentTarget target(std::vector<uint32_t>* pixels) {
    return {pixels->data(), width, height, width, 0xFF000000u};
  }
};

TEST(IncrementalPresent, EveryFrameOfASessionMatchesAWholeWindowDraw) {
  const std::filesystem::path old = std::filesystem::current_path();
  enter_run_folder();
  std::vector<std::unique_ptr<Window>> windows;
  for (const auto& [w, h] :
       {std::pair{1280, 960}, {1000, 500}, {3840, 2160}, {333, 250}}) {
    windows.push_back(std::make_unique<Window>(w, h));
  }
  ProgramDriver host;
  host.set_calendar_seconds(12345);
  int64_t frames = 0;
  bool all_equal = true;
  host.on_present([&](const CapturedFrame& frame) {
    ++frames;
    for (auto& window : windows) {
      // As the window host does: the frame with what changed, as the
      // adapter found it.
      const PresentedFrame presented{frame.pixels.data(), frame.palette,
                                     frame.changes};
      window->presenter.set_frame(presented);
      window->changed.clear();
      if (!window->presenter.draw(window->target(&window->image),
                                  &window->changed)) {
        ++window->partial_draws;
      }
      for (const PixelRect& r : window->changed) {
        for (int y = r.y; y < r.y + r.h; ++y) {
          const size_t at = size_t(y) * window->width + r.x;
          std::memcpy(&window->screen[at], &window->image[at], r.w * 4);
        }
      }
      window->whole.set_frame(presented);
      window->whole.invalidate();
      std::vector<PixelRect> ignored;
      window->whole.draw(window->target(&window->whole_image), &ignored);
      if (all_equal && window->screen != window->whole_image) {
        all_equal = false;
        ADD_FAILURE() << "present " << frame.number << " at " << window->width
                      << "x" << window->height;
      }
    }
  });
  // Into the quiz, two answers (a wrong one plays the fold-up animation),
  // a move of the bar, back to the menus, an information screen, Quit.
  host.keys_at_next_wait({char_key('d')});
  host.key_at_time(2.0, KEY_ENTER);
  host.key_at_time(4.0, KEY_DOWN);
  host.key_at_time(5.0, KEY_ENTER);
  host.key_at_time(12.0, KEY_DOWN);
  host.key_at_time(13.0, KEY_ENTER);
  host.key_at_time(20.0, KEY_ESC);
  host.key_at_time(21.0, char_key('a'));
  host.key_at_time(22.0, char_key(' '));
  host.key_at_time(23.0, char_key('q'));
  EXPECT_EQ(host.run(), 0);
  std::filesystem::current_path(old);
  EXPECT_GT(frames, 250);
  for (auto& window : windows) {
    // Nearly all of them drew only what changed.
    EXPECT_GT(window->partial_draws, frames * 9 / 10)
        << window->width << "x" << window->height;
  }
}

}  // namespace
}  // namespace arkenta
