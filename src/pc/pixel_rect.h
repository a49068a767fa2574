// A rectangle of pixels, left and top inclusive, width and height counted.
#pragma once

namespace arkenta {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;

  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const PixelRect&) const = default;
};

}  // namespace arkenta
