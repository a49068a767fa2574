#include "pc/pointer_input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "pc/screen_size.h"

namespace arkenta {

namespace {
PointerTapHandler tap_handler = nullptr;

// The press the pointer is in, if any.
struct Press {
  bool down = false;
  bool held = false;      // its tap waits for the release
  bool dragging = false;  // moved past the threshold: never a tap
  PointerTap at{0, 0};    // where it went down
  PointerTap last{0, 0};  // where it was last seen
};
Press press;
bool drags_allowed = false;
PointerDrag pending;

// Far outside the picture, but within the 16 bits of a coordinate.
int16_t clamped(double v) {
  return static_cast<int16_t>(std::clamp(std::floor(v), -30000.0, 30000.0));
}

// A flood of moves cannot overflow the sums.
int bounded(int v) { return std::clamp(v, -1000000, 1000000); }

// Moving to `to`: a held press becomes a drag once it leaves the
// threshold; a drag's movement adds up while drags are allowed.
void follow(PointerTap to) {
  if (!press.held) return;
  if (!press.dragging) {
    if (std::abs(to.x - press.at.x) <= DRAG_THRESHOLD &&
        std::abs(to.y - press.at.y) <= DRAG_THRESHOLD)
      return;
    press.dragging = true;
    press.last = press.at;
  }
  if (drags_allowed) {
    pending.dx = bounded(pending.dx + to.x - press.last.x);
    pending.dy = bounded(pending.dy + to.y - press.last.y);
  }
  press.last = to;
}
}  // namespace

void set_pointer_tap_handler(PointerTapHandler handler) {
  tap_handler = handler;
}

bool push_pointer_tap(PointerTap tap) {
  return tap_handler != nullptr && tap_handler(tap);
}

bool pointer_press(PointerTap at) {
  press = Press{true, drags_allowed, false, at, at};
  return !press.held && push_pointer_tap(at);
}

void pointer_move(PointerTap at) {
  if (press.down) follow(at);
}

bool pointer_release(PointerTap at) {
  if (!press.down) return false;
  follow(at);
  const Press ended = press;
  press = Press{};
  return ended.held && !ended.dragging && push_pointer_tap(ended.at);
}

void pointer_cancel() { press = Press{}; }

bool pointer_event(PointerEvent event, PointerTap at) {
  switch (event) {
    case PointerEvent::press:
      return pointer_press(at);
    case PointerEvent::move:
      pointer_move(at);
      return false;
    case PointerEvent::release:
      return pointer_release(at);
    case PointerEvent::cancel:
      pointer_cancel();
      return false;
  }
  return false;
}

void set_pointer_drags_allowed(bool allowed) {
  if (allowed != drags_allowed) pending = PointerDrag{};
  drags_allowed = allowed;
}

PointerDrag take_pointer_drag() {
  const PointerDrag taken = pending;
  pending = PointerDrag{};
  return taken;
}

void reset_pointer_input() {
  press = Press{};
  drags_allowed = false;
  pending = PointerDrag{};
}

PointerTap picture_point(const PixelRect& box, double x, double y) {
  if (box.w <= 0 || box.h <= 0) return {-1, -1};
  return {clamped((x - box.x) * SCREEN_WIDTH / box.w),
          clamped((y - box.y) * SCREEN_HEIGHT / box.h)};
}

}  // namespace arkenta
