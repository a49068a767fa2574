// Keeping a 32-bit window image up to date with the frame on view: the
// 640 x 350 picture of colour indices through the palette, scaled into the
// largest centred 4:3 rectangle of the window, black bars around it.
//
// A frame that differs from the last one drawn in a few rows costs only
// those rows: they come with the frame, and are converted, scaled and
// reported alone, and the result is byte for byte what drawing the whole
// frame would give. The whole image is drawn again when the target is new or
// has another size, when the palette changed, and after invalidate() (the
// window was exposed, switched to full screen, or came back after being
// hidden).
//
// Nothing here knows about a window system: the host hands in the memory of
// its window image and copies the reported rectangles to the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/host.h"
#include "pc/pixel_rect.h"
#include "presentation/frame_scaler.h"

namespace arkenta {

// The memory of a window image: 32-bit pixels 0xAARRGGBB.
struct PresentTarget {
  uint32_t* pixels = nullptr;  // the top left pixel
  int width = 0, height = 0;
  int pitch = 0;            // pixels from the start of a row to the next
  uint32_t bar_colour = 0;  // the bars around the picture
};

// Where the 640 x 350 picture goes in a window of this size: the largest 4:3
// rectangle, centred, at least 1 x 1.
PixelRect letterbox(int window_width, int window_height);

class FramePresenter {
 public:
  // The frame to show from now on. Not copied: its pixels stay as they are
  // until the next set_frame (PresentedFrame), and only its changes are
  // remembered for the next draw.
  void set_frame(const PresentedFrame& frame);
  bool has_frame() const { return frame_ != nullptr; }
  const uint8_t* frame_pixels() const { return frame_; }
  const uint8_t* frame_palette() const { return frame_palette_; }

  // Brings the target up to date with the frame and appends the rectangles
  // of the target that changed to *changed. Returns true when it drew the
  // whole target (one rectangle, the whole of it). Before the first frame
  // the picture is black.
  bool draw(const PresentTarget& target, std::vector<PixelRect>* changed);

  // The next draw draws the whole target.
  void invalidate() { stale_ = true; }

 private:
  bool same_target(const PresentTarget& target) const;
  void draw_whole(const PresentTarget& target);

  const uint8_t* frame_ = nullptr;  // the frame to show
  uint8_t frame_palette_[16] = {};
  // What differs between the frame the target shows and frame_; stale_ when
  // that is not known or not worth listing.
  std::vector<PixelRect> pending_;
  bool stale_ = true;
  PresentTarget last_target_;
  PixelRect box_;  // the picture in the target
  ScalePlan plan_;
  // The frame to show in 32-bit colours, kept only while the picture's width
  // is not a whole multiple of 640 (otherwise rows are converted as scaled).
  std::vector<uint32_t> rgba_;
  std::vector<uint32_t> scratch_;
};

// Frames that differ in more rectangles than this since the last draw (a
// window hidden for a while) are drawn whole.
constexpr size_t PRESENT_PENDING_LIMIT = 64;

}  // namespace arkenta
