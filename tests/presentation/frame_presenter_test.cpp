// The window image kept up to date from frames of colour indices: where the
// picture goes, and that drawing only what changed gives the same image as
// drawing everything, with every changed pixel inside a reported rectangle.
#include "presentation/frame_presenter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pc/adapter.h"
#include "pc/frame_changes.h"

namespace arkenta {
namespace {

TEST(Letterbox, TheLargestCentredFourByThreeRectangle) {
  struct Case {
    int w, h;
    PixelRect box;
  };
  const Case cases[] = {
      {1280, 960, {0, 0, 1280, 960}},
      {1000, 500, {167, 0, 666, 500}},
      {1920, 1080, {240, 0, 1440, 1080}},
      {640, 1000, {0, 260, 640, 480}},
      {320, 240, {0, 0, 320, 240}},  // smaller than the picture
      {1, 1, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(letterbox(c.w, c.h), c.box) << c.w << "x" << c.h;
  }
}

TEST(FrameChanges, RectanglesHoldEveryChangeAndSplitAtWideGaps) {
  std::vector<uint8_t> before(SCREEN_PIXELS, 0), after = before;
  std::vector<PixelRect> rects;
  find_changed_rects(before.data(), after.data(), &rects);
  EXPECT_TRUE(rects.empty());
  after[20 * 640 + 0] = 1;    // a row's first pixel
  after[22 * 640 + 639] = 1;  // a row's last pixel, two rows below
  after[200 * 640 + 300] = 2;
  after[200 * 640 + 309] = 2;
  after[349 * 640 + 77] = 3;
  find_changed_rects(before.data(), after.data(), &rects);
  const std::vector<PixelRect> want = {
      {0, 20, 640, 3}, {300, 200, 10, 1}, {77, 349, 1, 1}};
  EXPECT_EQ(rects, want);
  // Rows closer than the gap stay in one rectangle.
  after.assign(SCREEN_PIXELS, 0);
  after[100 * 640 + 10] = 1;
  after[(100 + CHANGE_GAP_ROWS - 1) * 640 + 20] = 1;
  find_changed_rects(before.data(), after.data(), &rects);
  EXPECT_EQ(rects, (std::vector<PixelRect>{{10, 100, 11, CHANGE_GAP_ROWS}}));
}

// A window image in memory, the way a window host holds one, and the screen
// that only ever receives the rectangles the presenter reports.
struct Window {
  int width, height;
  std::vector<uint32_t> image, screen;
  std::vector<PixelRect> changed;

  Window(int w, int h)
      : width(w), height(h), image(w * h, 0x12345678u), screen(w * h) {}
  PresentTarget target() {
    return {image.data(), width, height, width, 0xFF000000u};
  }
  bool draw(FramePresenter* presenter) {
    changed.clear();
    const bool whole = presenter->draw(target(), &changed);
    for (const PixelRect& r : changed) {
      for (int y = r.y; y < r.y + r.h; ++y) {
        std::memcpy(&screen[y * width + r.x], &image[y * width + r.x], r.w * 4);
      }
    }
    return whole;
  }
};

// A frame as the first present after a mode set brings it: all changed.
PresentedFrame first_frame(const std::vector<uint8_t>& pixels,
                           const uint8_t* palette) {
  return {pixels.data(), palette, {&WHOLE_PICTURE, 1}};
}

// The image a whole draw of this frame gives.
std::vector<uint32_t> whole_image(const std::vector<uint8_t>& pixels,
                                  const uint8_t* palette, int w, int h) {
  FramePresenter presenter;
  presenter.set_frame(first_frame(pixels, palette));
  Window window(w, h);
  EXPECT_TRUE(window.draw(&presenter));
  return window.image;
}

TEST(FramePresenter, SmallChangesAreDrawnAloneAndExactly) {
  std::vector<uint8_t> pixels(SCREEN_PIXELS);
  for (int i = 0; i < SCREEN_PIXELS; ++i) pixels[i] = (i / 7) % 16;
  // Whole factors across (1280, 2560), linear ones, bars, and a window
  // smaller than the picture.
  for (const auto& [w, h] : {std::pair{1280, 960},
                             {2560, 1920},
                             {1000, 500},
                             {3840, 2160},
                             {333, 250}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    FramePresenter presenter;
    Window window(w, h);
    presenter.set_frame(first_frame(pixels, DEFAULT_PALETTE));
    EXPECT_TRUE(window.draw(&presenter));
    std::vector<uint8_t> next = pixels;
    // A dot, a box at the picture's corner, a line at its bottom edge.
    next[100 * 640 + 100] = 15;
    for (int y = 0; y < 9; ++y) std::memset(&next[y * 640 + 630], 4, 10);
    std::memset(&next[349 * 640], 14, 640);
    std::vector<PixelRect> changes;
    find_changed_rects(pixels.data(), next.data(), &changes);
    presenter.set_frame({next.data(), DEFAULT_PALETTE, changes});
    EXPECT_FALSE(window.draw(&presenter));
    ASSERT_FALSE(window.changed.empty());
    size_t area = 0;
    for (const PixelRect& r : window.changed) area += size_t(r.w) * r.h;
    EXPECT_LT(area, size_t(w) * h / 4);
    EXPECT_EQ(window.screen, whole_image(next, DEFAULT_PALETTE, w, h));
    // Nothing changed: nothing drawn, nothing reported.
    EXPECT_FALSE(window.draw(&presenter));
    EXPECT_TRUE(window.changed.empty());
  }
}

TEST(FramePresenter, APaletteChangeANewSizeOrInvalidateDrawEverything) {
  std::vector<uint8_t> pixels(SCREEN_PIXELS, 3);
  FramePresenter presenter;
  Window window(800, 600);
  presenter.set_frame(first_frame(pixels, DEFAULT_PALETTE));
  EXPECT_TRUE(window.draw(&presenter));
  uint8_t palette[16];
  std::memcpy(palette, DEFAULT_PALETTE, 16);
  palette[3] = 0x3F;
  presenter.set_frame({pixels.data(), palette, {}});  // no pixel changed
  EXPECT_TRUE(window.draw(&presenter));
  EXPECT_EQ(window.screen, whole_image(pixels, palette, 800, 600));
  presenter.invalidate();
  EXPECT_TRUE(window.draw(&presenter));
  Window larger(1024, 768);
  EXPECT_TRUE(larger.draw(&presenter));
  EXPECT_EQ(larger.screen, whole_image(pixels, palette, 1024, 768));
}

}  // namespace
}  // namespace arkenta
