/*
 * Turns an indexed 320-style frame into a scaled 32-bit picture inside a caller's target,
 * redrawing as little as it can. Frames come in with the rectangles that changed, which pile up
 * until the next draw. That draw either repaints the whole target, bars included, or only those
 * rectangles, relying on the target still holding the earlier picture. A stale flag forces the
 * whole repaint, which also sets the layout and scale plan that later partial draws reuse.
 */
#include "presentation/frame_presenter.h"

#include <algorithm>
#include <cstring>

#include "presentation/palette_rgba.h"

namespace arkenta {

namespace {

void fill(const PresentTarget& target, const PixelRect& rect) {
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    // The pitch counts pixels, not bytes, since it is added to a 32-bit pixel pointer.
    uint32_t* row = target.pixels + static_cast<size_t>(y) * target.pitch;
    std::fill(row + rect.x, row + rect.x + rect.w, target.bar_colour);
  }
}

}  // namespace

// The width is tried first, then the height if that is too tall: 1000x600 gives 1000x750, so
// 800x600 at x 100, y 0. Both sides stay at least 1, even where the division gives 0.
PixelRect letterbox(int window_width, int window_height) {
  int w = window_width, h = window_width * 3 / 4;
  if (h > window_height) {
    h = window_height;
    w = window_height * 4 / 3;
  }
  w = std::max(w, 1);
  h = std::max(h, 1);
  return {(window_width - w) / 2, (window_height - h) / 2, w, h};
}

void FramePresenter::set_frame(const PresentedFrame& frame) {
  // The palette colours every pixel, so a new one makes the change rectangles insufficient.
  if (frame_ == nullptr ||
      std::memcmp(frame_palette_, frame.palette, sizeof frame_palette_) != 0) {
    stale_ = true;
  }
  // Only the pointer is kept: the pixels must stay valid until the last draw that reads them.
  frame_ = frame.pixels;
  std::memcpy(frame_palette_, frame.palette, sizeof frame_palette_);
  // A whole draw is due anyway and covers these changes.
  if (stale_) return;
  pending_.insert(pending_.end(), frame.changes.begin(), frame.changes.end());
  if (pending_.size() > PRESENT_PENDING_LIMIT) stale_ = true;
}

// A moved or resized image cannot be assumed to hold the last picture, so any difference here
// leads to a whole draw.
bool FramePresenter::same_target(const PresentTarget& target) const {
  return target.pixels == last_target_.pixels &&
         target.width == last_target_.width &&
         target.height == last_target_.height &&
         target.pitch == last_target_.pitch &&
         target.bar_colour == last_target_.bar_colour;
}

void FramePresenter::draw_whole(const PresentTarget& target) {
  box_ = letterbox(target.width, target.height);
  if (plan_.width != box_.w || plan_.height != box_.h) {
    plan_ = make_scale_plan(box_.w, box_.h);
  }
  // The bars: above, below, left and right of the picture.
  const PixelRect bars[4] = {
      {0, 0, target.width, box_.y},
      {0, box_.y + box_.h, target.width, target.height - box_.y - box_.h},
      {0, box_.y, box_.x, box_.h},
      {box_.x + box_.w, box_.y, target.width - box_.x - box_.w, box_.h},
  };
  for (const PixelRect& bar : bars) {
    if (!bar.empty()) fill(target, bar);
  }
  uint32_t* picture_top_left =
      target.pixels + static_cast<size_t>(box_.y) * target.pitch + box_.x;
  if (frame_ == nullptr) {
    fill(target, box_);
  } else if (plan_.whole_x) {
    PaletteLookup lookup;
    make_palette_lookup(frame_palette_, &lookup);
    scale_indexed_part(frame_, lookup, plan_, {0, 0, box_.w, box_.h},
                       picture_top_left, target.pitch, &scratch_);
  } else {
    // Partial draws update this 32-bit copy in place, so it has to be filled completely here.
    rgba_.resize(SCREEN_PIXELS);
    palette_to_rgba(frame_, frame_palette_, rgba_.data());
    scale_picture(rgba_.data(), plan_, picture_top_left, target.pitch,
                  &scratch_);
  }
  pending_.clear();
  last_target_ = target;
  stale_ = false;
}

bool FramePresenter::draw(const PresentTarget& target,
                          std::vector<PixelRect>* changed) {
  // The pending changes are kept for a later target that can be drawn.
  if (target.pixels == nullptr || target.width <= 0 || target.height <= 0) {
    return false;
  }
  if (stale_ || !same_target(target)) {
    draw_whole(target);
    changed->push_back({0, 0, target.width, target.height});
    return true;
  }
  uint32_t* picture_top_left =
      target.pixels + static_cast<size_t>(box_.y) * target.pitch + box_.x;
  PaletteLookup lookup;
  if (plan_.whole_x) {
    make_palette_lookup(frame_palette_, &lookup);
  } else {
    // Every changed pixel in 32 bits first: a scaled rectangle also reads
    // the picture pixels just outside its own.
    for (const PixelRect& r : pending_) {
      palette_to_rgba_rect(frame_, frame_palette_, r, rgba_.data());
    }
  }
  for (const PixelRect& r : pending_) {
    const PixelRect out = scaled_rect(plan_, r);
    if (plan_.whole_x) {
      scale_indexed_part(frame_, lookup, plan_, out, picture_top_left,
                         target.pitch, &scratch_);
    } else {
      scale_picture_part(rgba_.data(), plan_, out, picture_top_left,
                         target.pitch, &scratch_);
    }
    // Scaled rectangles are relative to the picture; the caller needs them relative to the target,
    // so the box's corner is added.
    if (!out.empty()) {
      changed->push_back({box_.x + out.x, box_.y + out.y, out.w, out.h});
    }
  }
  pending_.clear();
  return false;
}

}  // namespace arkenta
