// Presenting: the frame on view drawn into the window's image and only what
// changed handed to the screen. The picture is scaled on the CPU straight
// into the window image: the same cost everywhere, and no GL driver to
// emulate where there is no GPU. The image is the one shared with the X
// server where there is one, else SDL's window surface (or an image of our
// own when that surface has another pixel layout). A window nobody can see
// is not drawn at all, and drawn whole when it is shown again.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "hosts/window/host_window.h"
#include "pc/host.h"
#include "presentation/frame_presenter.h"

namespace arkenta {

class WindowPicture {
 public:
  // The frame on view from now on (not copied: see PresentedFrame).
  void set_frame(const PresentedFrame& frame) { presenter_.set_frame(frame); }
  // The window closed: no frame on view; the next one is drawn whole.
  void forget() { presenter_ = FramePresenter(); }
  const FramePresenter& frame() const { return presenter_; }

  // Puts what changed since the last render on the screen; all of the
  // window when whole is set (resized, exposed, shown again).
  void render(HostWindow& window, bool whole);

 private:
  // render() into the shared X image; false when there is none of the
  // window's size (SDL's window surface is used from then on).
  bool render_x_image(HostWindow& window);
  void render_surface(SDL_Window* window);

  FramePresenter presenter_;
  std::vector<PixelRect> changed_;
  std::vector<SDL_Rect> update_rects_;
  // The window image, for window surfaces of another pixel layout.
  std::vector<uint32_t> own_image_;
};

}  // namespace arkenta
