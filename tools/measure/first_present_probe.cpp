// Preloaded into the program (LD_PRELOAD) by measure.sh: writes the wall-clock
// time, in milliseconds, at which the first frame the program drew reached
// the screen to the file $ARKENTA_FIRST_PRESENT_FILE. A frame reaches the
// screen at the first SDL_RenderPresent after a texture was filled, so a
// window's first empty present does not count. Nothing of the program is
// changed: the probe passes every call on to SDL.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace {

bool frame_filled = false;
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

}  // namespace

extern "C" int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect,
                                 const void* pixels, int pitch) {
  using Fn = int (*)(SDL_Texture*, const SDL_Rect*, const void*, int);
  static const Fn real = next_definition<Fn>("SDL_UpdateTexture");
  frame_filled = true;
  return real(texture, rect, pixels, pitch);
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Fn = void (*)(SDL_Renderer*);
  static const Fn real = next_definition<Fn>("SDL_RenderPresent");
  real(renderer);
  if (frame_filled && !reported) report_now();
}
