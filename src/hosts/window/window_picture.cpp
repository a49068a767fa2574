/*
 * Draws the presenter's frame into an image of the window's size and passes on the rectangles that
 * draw() reports as changed. render() prefers the X shared image and turns to SDL's window surface
 * when that image is not open or cannot be made. Both paths empty changed_ before draw() fills it.
 * The presenter works from what it drew before, so it has to be invalidated whenever the target no
 * longer holds that.
 */
#include "hosts/window/window_picture.h"

#include "hosts/desktop/window_size.h"
#include "hosts/window/full_screen.h"

namespace arkenta {

void WindowPicture::render(HostWindow& window, bool whole) {
  if (!window.is_open()) return;
  // A whole redraw asked for here is dropped, not remembered; the shown or restored event asks for
  // it again.
  if (SDL_GetWindowFlags(window.sdl()) &
      (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) {
    return;
  }
  if (whole) {
    presenter_.invalidate();
    match_x_window_size(window);
  }
  if (window.x_image().is_open() && render_x_image(window)) return;
  render_surface(window.sdl());
}

bool WindowPicture::render_x_image(HostWindow& window) {
  XShmImage& image = window.x_image();
  int w, h;
  SDL_GetWindowSize(window.sdl(), &w, &h);
  // Nothing is drawn in a window that large, as with SDL's surface.
  if (x_image_too_large(w, h)) return true;
  if (!image.fit(w, h)) {
    // The system would give no shared image of this size: SDL's window
    // surface from here on.
    image.close();
    // SDL's surface holds nothing of what went into the X image, so the next draw must cover
    // everything.
    presenter_.invalidate();
    return false;
  }
  PresentTarget target;
  target.width = w;
  target.height = h;
  target.pixels = image.pixels();
  target.pitch = image.pitch();
  target.bar_colour = 0xFF000000u;  // opaque black
  changed_.clear();
  presenter_.draw(target, &changed_);
  image.put(changed_.data(), static_cast<int>(changed_.size()));
  return true;
}

void WindowPicture::render_surface(SDL_Window* window) {
  // Fetched at each render, since SDL invalidates the old surface when the window is resized.
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  const Uint32 format = surface->format->format;
  const bool direct =
      format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
  PresentTarget target;
  target.width = surface->w;
  target.height = surface->h;
  changed_.clear();
  bool whole;
  if (direct) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    target.pixels = static_cast<uint32_t*>(surface->pixels);
    // SDL counts the pitch in bytes, the target in pixels: 2560 bytes a row become 640.
    target.pitch = surface->pitch / 4;
    target.bar_colour = SDL_MapRGB(surface->format, 0, 0, 0);
    whole = presenter_.draw(target, &changed_);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  } else {
    // Another pixel layout: draw into our own image and let SDL convert
    // the parts that changed.
    own_image_.resize(static_cast<size_t>(surface->w) * surface->h);
    target.pixels = own_image_.data();
    target.pitch = surface->w;
    // SDL blends a source with alpha by default, so the bars need full alpha to cover what was
    // there.
    target.bar_colour = 0xFF000000u;
    whole = presenter_.draw(target, &changed_);
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(
        own_image_.data(), surface->w, surface->h, 32, surface->w * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (image == nullptr) return;
    for (const PixelRect& r : changed_) {
      // A fresh copy for each blit, because SDL writes the clipped area back into the destination
      // rectangle.
      SDL_Rect rect{r.x, r.y, r.w, r.h};
      SDL_BlitSurface(image, &rect, surface, &rect);
    }
    SDL_FreeSurface(image);
  }
  if (whole) {
    SDL_UpdateWindowSurface(window);
  } else if (!changed_.empty()) {
    update_rects_.clear();
    for (const PixelRect& r : changed_) {
      update_rects_.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
    }
    SDL_UpdateWindowSurfaceRects(window, update_rects_.data(),
                                 static_cast<int>(update_rects_.size()));
  }
}

}  // namespace arkenta
