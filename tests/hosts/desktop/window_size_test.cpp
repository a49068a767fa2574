// The window's sizes: the size it opens at on screens large and small, and
// the window image too large to draw (counted without overflow).
#include "hosts/desktop/window_size.h"

#include <gtest/gtest.h>

namespace arkenta {
namespace {

TEST(WindowSize, ANewWindowTakesTheDefaultOrTheLargestFourByThreeThatFits) {
  struct Case {
    int usable_w, usable_h;
    WindowSize want;
  };
  const Case cases[] = {
      {0, 0, {1280, 960}},  // the screen's size is not known
      {1920, 1080, {1280, 960}},
      {1280, 960, {1280, 960}},
      {1024, 768, {1024, 768}},
      {1366, 700, {933, 700}},  // a wide screen lower than the default
      {800, 1000, {800, 600}},  // a narrow one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(first_window_size(c.usable_w, c.usable_h), c.want)
        << c.usable_w << "x" << c.usable_h;
  }
}

TEST(WindowSize, AWindowImageOfTwoGigabytesOrMoreIsTooLarge) {
  EXPECT_FALSE(x_image_too_large(3840, 2160));
  EXPECT_FALSE(x_image_too_large(23170, 23170));  // just under 2^31 bytes
  EXPECT_TRUE(x_image_too_large(23171, 23171));
  EXPECT_TRUE(x_image_too_large(32000, 32000));  // 4 GB: int would overflow
}

}  // namespace
}  // namespace arkenta
