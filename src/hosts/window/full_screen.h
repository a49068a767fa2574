// Full screen on and off (the full-screen keys), and SDL's idea of the
// window's size kept right when it comes back from full screen.
#pragma once

#include "hosts/window/host_window.h"

namespace arkenta {

// Full screen (at the desktop's size) when the window is not, the window
// again when it is. Nothing without a window.
void toggle_full_screen(const HostWindow& window);

// Leaving full screen on a display without a window manager, SDL's last
// size is the full screen's while the window is back at its own: SDL is
// told the size the server gives, which makes its surface and the layout
// right again. One round trip to the X server; nothing off X or while full
// screen.
void match_x_window_size(const HostWindow& window);

}  // namespace arkenta
