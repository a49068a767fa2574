/*
 * Routes the adapter's mode changes and frames to the derived class's window, calling check_quit
 * before touching that window.
 */
#include "hosts/desktop/desktop_host.h"

#include "pc/adapter.h"

namespace arkenta {

void DesktopHost::set_mode(int mode) {
  check_quit();
  if (mode == ADAPTER_MODE_GRAPHICS) {
    open_window();
  } else {
    close_window();
  }
}

void DesktopHost::present(const PresentedFrame& frame) {
  check_quit();
  if (window_open()) show(frame);
}

}  // namespace arkenta
