#include "platform/window/window_host.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/adapter.h"
#include "platform/bios.h"
#include "platform/frame_scaler.h"
#include "platform/palette_rgba.h"
#include "platform/png_file.h"
#include "platform/window/key_map.h"

namespace arkenta {

namespace {

volatile std::sig_atomic_t signal_arrived = 0;

void on_signal(int) { signal_arrived = 1; }

void catch_signals() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking call returns early
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

Letterbox letterbox(int window_width, int window_height) {
  Letterbox box;
  int w = window_width, h = window_width * 3 / 4;
  if (h > window_height) {
    h = window_height;
    w = window_height * 4 / 3;
  }
  w = std::max(w, 1);
  h = std::max(h, 1);
  box.dest = SDL_Rect{(window_width - w) / 2, (window_height - h) / 2, w, h};
  box.scale_x = std::max(1, w / 640);
  box.scale_y = std::max(1, h / 350);
  return box;
}

std::string screenshot_path(const std::string& folder, std::time_t when) {
  std::tm local;
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "arkenta-%Y%m%d-%H%M%S", &local);
  const std::filesystem::path dir(folder);
  for (int n = 1; n < 1000; ++n) {
    const std::string name =
        n == 1 ? std::string(stamp) + ".png"
               : std::string(stamp) + "-" + std::to_string(n) + ".png";
    const std::filesystem::path path = dir / name;
    // Claim the name ("x": fail if it exists), so two screenshots in one
    // second never overwrite each other.
    if (FILE* f = std::fopen(path.c_str(), "wx")) {
      std::fclose(f);
      return path.string();
    }
    if (!std::filesystem::exists(path)) return path.string();
  }
  return "";
}

WindowHost::WindowHost() : start_(std::chrono::steady_clock::now()) {
  catch_signals();
}

// At the end only the window is released. SDL's video subsystem is left to
// the end of the process: shutting it down unloads the display libraries,
// which gains nothing at exit and leaves their own allocations looking like
// leaks to the sanitizers.
WindowHost::~WindowHost() { close_window(); }

bool WindowHost::init_video() {
  if (video_tried_) return video_ok_;
  video_tried_ = true;
  // The host catches the signals itself; SDL's own handlers would turn them
  // into a quit event only while events are being read.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's surface goes to the screen directly (shared memory on X11),
  // never through a GL driver: with no GPU that would be emulated at great
  // cost, and with one it gains nothing at this size and rate.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  std::string error;
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) {
    video_ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!video_ok_) error = SDL_GetError();
  } else {
    // Only a real desktop session counts: never a console framebuffer or
    // SDL's offscreen driver.
    for (const char* driver : {"x11", "wayland"}) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        video_ok_ = true;
        break;
      }
      if (error.empty()) error = SDL_GetError();
    }
  }
  if (!video_ok_) {
    const bool no_session = std::getenv("DISPLAY") == nullptr &&
                            std::getenv("WAYLAND_DISPLAY") == nullptr;
    reason_ = no_session
                  ? "cannot open a window: no X11 or Wayland display (DISPLAY "
                    "and WAYLAND_DISPLAY are not set)"
                  : "cannot open a window: " + error;
  }
  return video_ok_;
}

bool WindowHost::display_available() { return init_video(); }

void WindowHost::open_window() {
  if (window_ != nullptr) return;
  if (!init_video()) {
    std::fprintf(stderr, "arkenta: %s\n", reason_.c_str());
    std::exit(1);
  }
  int w = WINDOW_DEFAULT_WIDTH, h = WINDOW_DEFAULT_HEIGHT;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
      usable.h > 0 && (usable.w < w || usable.h < h)) {
    // A small screen: the largest 4:3 window that fits.
    const Letterbox fit = letterbox(usable.w, usable.h);
    w = fit.dest.w;
    h = fit.dest.h;
  }
  window_ =
      SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_CENTERED,
                       SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr || SDL_GetWindowSurface(window_) == nullptr) {
    std::fprintf(stderr, "arkenta: cannot open a window: %s\n", SDL_GetError());
    close_window();
    std::exit(1);
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  SDL_StartTextInput();
  rgba_.assign(SCREEN_PIXELS, 0xFF000000u);
  render();
}

void WindowHost::close_window() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  have_frame_ = false;
  if (video_ok_) SDL_PumpEvents();  // let the window go from the screen now
}

void WindowHost::set_mode(int mode) {
  check_quit();
  if (mode == ADAPTER_MODE_GRAPHICS) {
    open_window();
  } else {
    close_window();
  }
}

void WindowHost::present(const uint8_t* pixels, const uint8_t* palette) {
  check_quit();
  if (window_ == nullptr) return;
  shown_pixels_.assign(pixels, pixels + SCREEN_PIXELS);
  std::memcpy(shown_palette_, palette, sizeof shown_palette_);
  have_frame_ = true;
  palette_to_rgba(pixels, palette, rgba_.data());
  render();
}

// The picture is scaled on the CPU straight into the window's surface: the
// same cost everywhere, and no GL driver to emulate where there is no GPU.
void WindowHost::render() {
  if (window_ == nullptr) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  const Letterbox box = letterbox(surface->w, surface->h);
  if (plan_.width != box.dest.w || plan_.height != box.dest.h) {
    plan_ = make_scale_plan(box.dest.w, box.dest.h);
  }
  // The bars around the picture.
  const uint32_t black = SDL_MapRGB(surface->format, 0, 0, 0);
  const SDL_Rect bars[4] = {
      {0, 0, surface->w, box.dest.y},
      {0, box.dest.y + box.dest.h, surface->w,
       surface->h - box.dest.y - box.dest.h},
      {0, box.dest.y, box.dest.x, box.dest.h},
      {box.dest.x + box.dest.w, box.dest.y,
       surface->w - box.dest.x - box.dest.w, box.dest.h},
  };
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
  }
  const Uint32 format = surface->format->format;
  if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    auto* top_left = static_cast<uint32_t*>(surface->pixels) +
                     box.dest.y * (surface->pitch / 4) + box.dest.x;
    scale_picture(rgba_.data(), plan_, top_left, surface->pitch / 4, &scratch_);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  } else {
    // Another pixel layout: scale into our own buffer and let SDL convert.
    scaled_.resize(static_cast<size_t>(box.dest.w) * box.dest.h);
    scale_picture(rgba_.data(), plan_, scaled_.data(), box.dest.w, &scratch_);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        scaled_.data(), box.dest.w, box.dest.h, 32, box.dest.w * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (picture != nullptr) {
      SDL_Rect dest = box.dest;
      SDL_BlitSurface(picture, nullptr, surface, &dest);
      SDL_FreeSurface(picture);
    }
  }
  SDL_UpdateWindowSurface(window_);
}

double WindowHost::now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                       start_)
      .count();
}

uint32_t WindowHost::calendar_seconds() {
  return static_cast<uint32_t>(std::time(nullptr));
}

bool WindowHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_requested_ = true;
      return false;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          quit_requested_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
          render();
          break;
        default:
          break;
      }
      return false;
    case SDL_KEYDOWN: {
      const SDL_Keysym& sym = event.key.keysym;
      const KeyDownResult r = map_key_down(sym.sym, sym.scancode, sym.mod);
      switch (r.action) {
        case KeyAction::queue:
          bios_push_key(r.key);  // auto-repeat gives more, as on the PC
          return true;
        case KeyAction::toggle_fullscreen:
          if (!event.key.repeat) toggle_fullscreen();
          return false;
        case KeyAction::screenshot:
          if (!event.key.repeat) save_screenshot();
          return false;
        case KeyAction::ignore:
          return false;
      }
      return false;
    }
    case SDL_TEXTINPUT: {
      // Alt+letter came as its own extended key with the key-down.
      if (!text_input_wanted(static_cast<uint16_t>(SDL_GetModState()))) {
        return false;
      }
      std::vector<BiosKey> keys;
      map_text_input(event.text.text, &keys);
      for (BiosKey key : keys) bios_push_key(key);
      return !keys.empty();
    }
    default:
      return false;
  }
}

void WindowHost::toggle_fullscreen() {
  if (window_ == nullptr) return;
  const bool full =
      (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  render();
}

void WindowHost::save_screenshot() {
  if (!have_frame_) return;
  const char* env = std::getenv("ARKENTA_SCREENSHOTS");
  const std::string folder = env != nullptr && *env != 0 ? env : ".";
  const std::string path = screenshot_path(folder, std::time(nullptr));
  std::string error;
  if (path.empty()) {
    error = folder + ": no free screenshot name";
  } else if (write_indexed_png(path, shown_pixels_.data(), SCREEN_WIDTH,
                               SCREEN_HEIGHT, shown_palette_, &error)) {
    std::fprintf(stderr, "arkenta: screenshot saved to %s\n", path.c_str());
    return;
  }
  std::fprintf(stderr, "arkenta: cannot save the screenshot: %s\n",
               error.c_str());
}

void WindowHost::poll() {
  check_quit();
  if (!video_ok_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  check_quit();
}

void WindowHost::wait(double deadline) {
  check_quit();
  bool got_key = false;
  while (!got_key) {
    const double remaining = deadline - now();
    if (remaining <= 0) break;
    int slice = WINDOW_WAIT_SLICE_MS;
    if (remaining * 1000.0 < slice) {
      slice = std::max(1, static_cast<int>(std::ceil(remaining * 1000.0)));
    }
    if (!video_ok_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(slice));
    } else {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, slice)) {
        got_key = handle(event);
        while (SDL_PollEvent(&event)) got_key = handle(event) || got_key;
      }
    }
    check_quit();
  }
  // Whatever else is pending (the deadline may have passed with events
  // waiting).
  poll();
}

void WindowHost::check_quit() {
  if (quit_requested_ || signal_arrived) quit_now();
}

void WindowHost::quit_now() {
  close_window();
  std::fflush(stdout);
  std::exit(0);
}

}  // namespace arkenta

// The D-Bus library SDL uses keeps a buffer it never frees; the leak checker
// of sanitizer builds is told to ignore it.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
