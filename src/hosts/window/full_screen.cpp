/*
 * Switches the window between full screen and windowed through SDL, and corrects SDL's recorded
 * size from the X server's answer.
 */
#include "hosts/window/full_screen.h"

#include <SDL.h>
#include <X11/Xlib.h>

namespace arkenta {

void toggle_full_screen(const HostWindow& window) {
  if (!window.is_open()) return;
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so either full-screen
  // mode counts as full.
  const bool full =
      (SDL_GetWindowFlags(window.sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window.sdl(),
                          full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void match_x_window_size(const HostWindow& window) {
  if (window.x_display() == nullptr ||
      (SDL_GetWindowFlags(window.sdl()) & SDL_WINDOW_FULLSCREEN) != 0) {
    return;
  }
  XWindowAttributes attributes;
  // Zero means the query failed and attributes holds no size to use.
  if (XGetWindowAttributes(window.x_display(), window.x_window(),
                           &attributes) == 0) {
    return;
  }
  int w, h;
  SDL_GetWindowSize(window.sdl(), &w, &h);
  if (attributes.width != w || attributes.height != h) {
    SDL_SetWindowSize(window.sdl(), attributes.width, attributes.height);
  }
}

}  // namespace arkenta
