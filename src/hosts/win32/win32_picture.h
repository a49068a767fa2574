// The window's picture on Windows: the frame on view scaled into a 32-bit
// image of the window's size (a DIB section) by the same presenter as the
// other window host, and only the rectangles that changed copied to the
// screen.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "pc/host.h"
#include "presentation/frame_presenter.h"

namespace arkenta {

class Win32Picture {
 public:
  ~Win32Picture();
  void set_frame(const PresentedFrame& frame) { presenter_.set_frame(frame); }
  // The window closed: no frame on view; the next one is drawn whole.
  void forget();
  const FramePresenter& frame() const { return presenter_; }

  // Brings the image up to date and copies what changed to the window; all
  // of it when whole is set (resized, shown again).
  void render(HWND window, bool whole);
  // WM_PAINT: copies the part of the image the system asks for.
  void paint(HWND window);

 private:
  // An image of the window's client size; false when it has none.
  bool fit(HWND window);
  // Brings the image up to date (changed_ says where); false without one.
  bool draw(HWND window);

  FramePresenter presenter_;
  std::vector<PixelRect> changed_;
  HDC image_dc_ = nullptr;
  HBITMAP image_ = nullptr;
  HGDIOBJ old_bitmap_ = nullptr;
  uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace arkenta
