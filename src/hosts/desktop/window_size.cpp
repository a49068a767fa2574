/*
 * Chooses the opening window size, shrinking it only for small screens.
 */
#include "hosts/desktop/window_size.h"

#include "presentation/frame_presenter.h"

namespace arkenta {

WindowSize first_window_size(int usable_width, int usable_height) {
  if (usable_width <= 0 || usable_height <= 0 ||
      (usable_width >= WINDOW_DEFAULT_WIDTH &&
       usable_height >= WINDOW_DEFAULT_HEIGHT)) {
    return {WINDOW_DEFAULT_WIDTH, WINDOW_DEFAULT_HEIGHT};
  }
  // Reached when either side falls short: 1280 x 800 is wide enough but too low.
  const PixelRect fit = letterbox(usable_width, usable_height);
  return {fit.w, fit.h};
}

}  // namespace arkenta
