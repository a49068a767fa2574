/*
 * Passes taps to the one installed handler and scales window points into picture coordinates.
 */
#include "platform/pointer_input.h"

#include <algorithm>
#include <cmath>

#include "platform/screen_size.h"

namespace arkenta {

namespace {
PointerTapHandler tap_handler = nullptr;

// Far outside the picture, but within the 16 bits of a coordinate.
int16_t clamped(double v) {
  // Rounding down puts a point just left of the picture at -1, where truncation would give 0 and
  // count it as inside.
  return static_cast<int16_t>(std::clamp(std::floor(v), -30000.0, 30000.0));
}
}  // namespace

void set_pointer_tap_handler(PointerTapHandler handler) {
  tap_handler = handler;
}

bool push_pointer_tap(PointerTap tap) {
  return tap_handler != nullptr && tap_handler(tap);
}

PointerTap picture_point(const PixelRect& box, double x, double y) {
  if (box.w <= 0 || box.h <= 0) return {-1, -1};
  return {clamped((x - box.x) * SCREEN_WIDTH / box.w),
          clamped((y - box.y) * SCREEN_HEIGHT / box.h)};
}

}  // namespace arkenta
