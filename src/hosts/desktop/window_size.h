// The window's sizes: the size it opens at, the smallest it can be made, and
// the largest window image that is drawn at all.
#pragma once

#include <cstdint>

namespace arkenta {

constexpr int WINDOW_DEFAULT_WIDTH = 1280;
constexpr int WINDOW_DEFAULT_HEIGHT = 960;
constexpr int WINDOW_MINIMUM_WIDTH = 320;
constexpr int WINDOW_MINIMUM_HEIGHT = 240;

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The size a new window opens at on a screen whose usable part (without
// panels and docks) is usable_width x usable_height, or 0 x 0 when that is
// not known: the default size, or the largest 4:3 window that fits a smaller
// screen.
WindowSize first_window_size(int usable_width, int usable_height);

// No window image is made larger than this, as SDL makes none: a window
// stretched far beyond any screen shows nothing until it is smaller again,
// instead of taking gigabytes.
constexpr int64_t X_IMAGE_LARGEST_BYTES = 0x7FFFFFFF;
inline bool x_image_too_large(int width, int height) {
  return int64_t{width} * height * 4 > X_IMAGE_LARGEST_BYTES;
}

}  // namespace arkenta
