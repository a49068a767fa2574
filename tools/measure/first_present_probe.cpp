// Preloaded into the program (LD_PRELOAD) by measure.sh: writes the wall-clock
// time, in milliseconds, at which the first frame the program drew reached
// the screen to the file $ARKENTA_FIRST_PRESENT_FILE. Nothing of the program
// is changed: the probe passes every call on to SDL and only looks.
//
// A frame reaches the screen at SDL_UpdateWindowSurface or
// SDL_UpdateWindowSurfaceRects (a host that draws into the window surface),
// at SDL_RenderPresent (a host that renders through textures), or at the
// XFlush that sends an XShmPutImage off (a host with its own shared window
// image on X). The window's first, empty picture is all black and does not
// count; with a renderer, only a present after a texture was filled does.
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

bool texture_filled = false;
bool shared_image_put = false;  // a drawn one, not flushed yet
bool reported = false;

template <class F>
F next_definition(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void report_now() {
  reported = true;
  const char* path = std::getenv("ARKENTA_FIRST_PRESENT_FILE");
  if (path == nullptr) return;
  timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  if (std::FILE* f = std::fopen(path, "w")) {
    std::fprintf(f, "%lld\n",
                 static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000);
    std::fclose(f);
  }
}

// Whether any pixel of a 32-bit surface has a colour other than black.
bool drawn(SDL_Surface* surface) {
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return true;
  const uint32_t colour =
      surface->format->Rmask | surface->format->Gmask | surface->format->Bmask;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if (row[x] & colour) return true;
    }
  }
  return false;
}

// The same for a rectangle of a 32-bit X image.
bool drawn(const XImage* image, int x, int y, int w, int h) {
  if (image->bits_per_pixel != 32) return true;
  const uint32_t colour =
      image->red_mask | image->green_mask | image->blue_mask;
  for (int row = y; row < y + h; ++row) {
    const auto* p = reinterpret_cast<const uint32_t*>(
        image->data + static_cast<size_t>(row) * image->bytes_per_line);
    for (int column = x; column < x + w; ++column) {
      if (p[column] & colour) return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
  using Fn = int (*)(SDL_Window*);
  using GetFn = SDL_Surface* (*)(SDL_Window*);
  static const Fn real = next_definition<Fn>("SDL_UpdateWindowSurface");
  static const GetFn get = next_definition<GetFn>("SDL_GetWindowSurface");
  const bool first_drawn = !reported && drawn(get(window));
  const int result = real(window);
  if (first_drawn) report_now();
  return result;
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window,
                                            const SDL_Rect* rects, int count) {
  using Fn = int (*)(SDL_Window*, const SDL_Rect*, int);
  using GetFn = SDL_Surface* (*)(SDL_Window*);
  static const Fn real = next_definition<Fn>("SDL_UpdateWindowSurfaceRects");
  static const GetFn get = next_definition<GetFn>("SDL_GetWindowSurface");
  const bool first_drawn = !reported && drawn(get(window));
  const int result = real(window, rects, count);
  if (first_drawn) report_now();
  return result;
}

extern "C" int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect,
                                 const void* pixels, int pitch) {
  using Fn = int (*)(SDL_Texture*, const SDL_Rect*, const void*, int);
  static const Fn real = next_definition<Fn>("SDL_UpdateTexture");
  texture_filled = true;
  return real(texture, rect, pixels, pitch);
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Fn = void (*)(SDL_Renderer*);
  static const Fn real = next_definition<Fn>("SDL_RenderPresent");
  real(renderer);
  if (texture_filled && !reported) report_now();
}

extern "C" Bool XShmPutImage(Display* display, Drawable drawable, GC gc,
                             XImage* image, int src_x, int src_y, int dst_x,
                             int dst_y, unsigned int width, unsigned int height,
                             Bool send_event) {
  using Fn = Bool (*)(Display*, Drawable, GC, XImage*, int, int, int, int,
                      unsigned int, unsigned int, Bool);
  static const Fn real = next_definition<Fn>("XShmPutImage");
  if (!reported && drawn(image, src_x, src_y, static_cast<int>(width),
                         static_cast<int>(height))) {
    shared_image_put = true;
  }
  return real(display, drawable, gc, image, src_x, src_y, dst_x, dst_y, width,
              height, send_event);
}

extern "C" int XFlush(Display* display) {
  using Fn = int (*)(Display*);
  static const Fn real = next_definition<Fn>("XFlush");
  const int result = real(display);
  if (shared_image_put && !reported) report_now();
  return result;
}
