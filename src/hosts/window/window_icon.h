// The window's icon: the program's own icon, drawn at build time from the
// same drawing as the installed icons and compiled in, so the window shows
// it wherever the program was started from.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace arkenta {

// WINDOW_ICON_SIZE x WINDOW_ICON_SIZE pixels, 0xAARRGGBB (not
// premultiplied), row by row.
extern const int WINDOW_ICON_SIZE;
extern const uint32_t WINDOW_ICON_ARGB[];

// Gives the window the icon (on X, its _NET_WM_ICON).
void set_window_icon(SDL_Window* window);

}  // namespace arkenta
