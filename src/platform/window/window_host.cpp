#include "platform/window/window_host.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/adapter.h"
#include "platform/bios.h"
#include "platform/png_file.h"
#include "platform/window/key_map.h"

namespace arkenta {

namespace {

// Set by the signals that end the program; read at every wait and present.
volatile std::sig_atomic_t signal_arrived = 0;
// The signal handler writes a byte here, and the watcher thread wakes: it
// wakes the event wait through SDL and ends the process should the main
// thread not manage to within QUIT_DEADLINE_MS.
int wake_pipe[2] = {-1, -1};
// And here, for the main thread's own wait on the X connection.
int main_wake_pipe[2] = {-1, -1};
std::atomic<bool> events_ready{false};

constexpr int QUIT_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Signals that mean nothing to the program: a stray one must not end it.
constexpr int IGNORED_SIGNALS[] = {SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM};

void on_signal(int) {
  signal_arrived = 1;
  const int saved_errno = errno;
  const char byte = 1;
  if (wake_pipe[1] >= 0) (void)!write(wake_pipe[1], &byte, 1);
  if (main_wake_pipe[1] >= 0) (void)!write(main_wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

// The quit signals are blocked here, so they interrupt the main thread.
void watch_for_quit() {
  sigset_t quit_signals;
  sigemptyset(&quit_signals);
  for (int sig : QUIT_SIGNALS) sigaddset(&quit_signals, sig);
  pthread_sigmask(SIG_BLOCK, &quit_signals, nullptr);
  char byte;
  while (read(wake_pipe[0], &byte, 1) != 1) {
  }
  if (events_ready) {
    // From its own thread: with the display not answering, SDL's wake-up
    // would block this one, which keeps the deadline.
    std::thread([] {
      SDL_Event event{};
      event.type = SDL_QUIT;
      SDL_PushEvent(&event);
    }).detach();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(QUIT_DEADLINE_MS));
  // The main thread is stuck, most likely in a call to a display that does
  // not answer: end here, as the quit request asked.
  _exit(0);
}

// Characters arrive one key at a time and no key of the program is typed
// through a dead key or a Compose sequence, while reading the X input
// method's compose table for the locale takes longer than the rest of the
// start-up together. Unless the user set up a compose table of their own,
// the input method gets an empty one; text input itself is unchanged.
void skip_compose_table() {
  if (std::getenv("XCOMPOSEFILE") != nullptr) return;
  const char* home = std::getenv("HOME");
  std::error_code error;
  if (home != nullptr &&
      std::filesystem::exists(std::filesystem::path(home) / ".XCompose",
                              error)) {
    return;
  }
  setenv("XCOMPOSEFILE", "/dev/null", 0);
}

// What stands in the way of a window, as the user can act on it.
std::string why_no_display(const std::string& sdl_error) {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) return sdl_error;
  if (x == nullptr && wayland == nullptr) {
    return "no X11 or Wayland display (DISPLAY and WAYLAND_DISPLAY are not "
           "set)";
  }
  std::string why;
  if (x != nullptr && *x == 0) {
    why = "DISPLAY is set but empty";
  } else if (x != nullptr) {
    why = std::string("no X server answers at DISPLAY ") + x;
  }
  if (wayland != nullptr) {
    if (!why.empty()) why += "; ";
    why += *wayland == 0 ? std::string("WAYLAND_DISPLAY is set but empty")
                         : std::string(
                               "no Wayland compositor answers at "
                               "WAYLAND_DISPLAY ") +
                               wayland;
  }
  return why;
}

// A window destroyed from outside (xdotool windowclose, a killed window
// manager frame) makes every later call on it fail with BadWindow. That is
// the user closing it: end as for a close request, not with Xlib's dump.
volatile bool window_destroyed = false;
XErrorHandler earlier_x_error_handler = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    window_destroyed = true;
    return 0;
  }
  return earlier_x_error_handler != nullptr
             ? earlier_x_error_handler(display, error)
             : 0;
}

// Descriptors 0 to 2 closed at start would be taken by the first files the
// program opens, the display connection among them, and the messages meant
// for the terminal would go there.
void keep_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
}

void catch_signals() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking call returns early
  for (int sig : QUIT_SIGNALS) sigaction(sig, &action, nullptr);
  action.sa_handler = SIG_IGN;
  for (int sig : IGNORED_SIGNALS) sigaction(sig, &action, nullptr);
  if (main_wake_pipe[0] < 0) {
    if (pipe2(main_wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
      main_wake_pipe[0] = main_wake_pipe[1] = -1;
    }
  }
  if (wake_pipe[0] < 0 && pipe2(wake_pipe, O_CLOEXEC) == 0) {
    std::thread(watch_for_quit).detach();
  }
}

}  // namespace

bool screenshot_path(const std::string& folder, std::time_t when,
                     std::string* path, std::string* error) {
  char stamp[48];
  std::tm local;
  const bool dated =
      localtime_r(&when, &local) != nullptr &&
      std::strftime(stamp, sizeof stamp, "arkenta-%Y%m%d-%H%M%S", &local) > 0;
  if (!dated) {
    std::snprintf(stamp, sizeof stamp, "arkenta-%lld",
                  static_cast<long long>(when));
  }
  for (int n = 1; n < 1000; ++n) {
    char number[8] = "";
    if (n > 1) std::snprintf(number, sizeof number, "-%03d", n);
    const std::string candidate = folder + "/" + stamp + number + ".png";
    // Claim the name ("x": fail if it exists), so two screenshots in one
    // second never overwrite each other.
    if (FILE* f = std::fopen(candidate.c_str(), "wx")) {
      std::fclose(f);
      *path = candidate;
      return true;
    }
    if (errno != EEXIST) {
      *error = folder + ": " + std::strerror(errno);
      return false;
    }
  }
  *error = folder + ": no free screenshot name";
  return false;
}

WindowHost::WindowHost(const char* title)
    : title_(title), start_(std::chrono::steady_clock::now()) {
  keep_standard_descriptors();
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
  // The window image goes to the screen directly (shared memory on X11),
  // never through a GL driver: with no GPU that would be emulated at great
  // cost, and with one it gains nothing at this size and rate.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  skip_compose_table();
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
  events_ready = video_ok_;
  if (video_ok_ && std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
    earlier_x_error_handler = XSetErrorHandler(on_x_error);
  }
  if (!video_ok_) {
    reason_ = "cannot open a window: " + why_no_display(error);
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
    const PixelRect fit = letterbox(usable.w, usable.h);
    w = fit.w;
    h = fit.h;
  }
  window_ =
      SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED,
                       SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window_ != nullptr && SDL_GetWindowWMInfo(window_, &info) &&
      info.subsystem == SDL_SYSWM_X11) {
    x_display_ = info.info.x11.display;
    x_window_ = info.info.x11.window;
    // SDL's window surface is used where the display cannot take our own.
    x_image_.open(info.info.x11.display, info.info.x11.window);
  }
  if (window_ == nullptr ||
      (!x_image_.is_open() && SDL_GetWindowSurface(window_) == nullptr)) {
    std::fprintf(stderr, "arkenta: cannot open a window: %s\n", SDL_GetError());
    close_window();
    std::exit(1);
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  SDL_StartTextInput();
  // Nothing is drawn until the first frame: a new window image is black.
}

void WindowHost::close_window() {
  x_image_.close();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  x_display_ = nullptr;
  presenter_ = FramePresenter();
  if (video_ok_) SDL_PumpEvents();  // let the window go from the screen now
}

void WindowHost::set_mode(int mode) {
  // Checked first, so a window the user has just closed ends the program instead of being opened
  // again.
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
  // The adapter found what changed since the frame before, which the
  // presenter holds: unless the window was reopened since.
  if (presenter_.has_frame()) {
    presenter_.set_frame(pixels, palette, adapter_presented_changes());
  } else {
    presenter_.set_frame(pixels, palette);
  }
  render(false);
}

// The picture is scaled on the CPU straight into the window image: the
// same cost everywhere, and no GL driver to emulate where there is no GPU.
// Only what changed is drawn and handed to the screen; a window nobody can
// see is not drawn at all, and drawn whole when it is shown again.
void WindowHost::render(bool whole) {
  if (window_ == nullptr) return;
  if (SDL_GetWindowFlags(window_) &
      (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) {
    return;
  }
  if (whole) {
    presenter_.invalidate();
    match_x_window_size();
  }
  if (x_image_.is_open() && render_x_image()) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  const Uint32 format = surface->format->format;
  const bool direct =
      format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
  PresentTarget target;
  target.width = surface->w;
  target.height = surface->h;
  changed_.clear();
  if (direct) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    target.pixels = static_cast<uint32_t*>(surface->pixels);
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
    target.bar_colour = 0xFF000000u;
    whole = presenter_.draw(target, &changed_);
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(
        own_image_.data(), surface->w, surface->h, 32, surface->w * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (image == nullptr) return;
    for (const PixelRect& r : changed_) {
      SDL_Rect rect{r.x, r.y, r.w, r.h};
      SDL_BlitSurface(image, &rect, surface, &rect);
    }
    SDL_FreeSurface(image);
  }
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (!changed_.empty()) {
    update_rects_.clear();
    for (const PixelRect& r : changed_) {
      update_rects_.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
    }
    SDL_UpdateWindowSurfaceRects(window_, update_rects_.data(),
                                 static_cast<int>(update_rects_.size()));
  }
}

// Leaving full screen on a display without a window manager, SDL's last
// size is the full screen's while the window is back at its own: SDL is
// told the size the server gives, which makes its surface and the layout
// right again.
void WindowHost::match_x_window_size() {
  if (x_display_ == nullptr ||
      (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) {
    return;
  }
  XWindowAttributes attributes;
  if (XGetWindowAttributes(x_display_, x_window_, &attributes) == 0) {
    return;
  }
  int w, h;
  SDL_GetWindowSize(window_, &w, &h);
  if (attributes.width != w || attributes.height != h) {
    SDL_SetWindowSize(window_, attributes.width, attributes.height);
  }
}

bool WindowHost::render_x_image() {
  int w, h;
  SDL_GetWindowSize(window_, &w, &h);
  // Nothing is drawn in a window that large, as with SDL's surface.
  if (x_image_too_large(w, h)) return true;
  if (!x_image_.fit(w, h)) {
    // The system would give no shared image of this size: SDL's window
    // surface from here on.
    x_image_.close();
    presenter_.invalidate();
    return false;
  }
  PresentTarget target;
  target.width = w;
  target.height = h;
  target.pixels = x_image_.pixels();
  target.pitch = x_image_.pitch();
  target.bar_colour = 0xFF000000u;  // opaque black
  changed_.clear();
  presenter_.draw(target, &changed_);
  x_image_.put(changed_.data(), static_cast<int>(changed_.size()));
  return true;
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
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          render(true);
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
  render(true);
}

void WindowHost::save_screenshot() {
  if (!presenter_.has_frame()) return;
  const char* env = std::getenv("ARKENTA_SCREENSHOTS");
  const std::string folder = env != nullptr && *env != 0 ? env : ".";
  std::string path, error;
  if (screenshot_path(folder, std::time(nullptr), &path, &error) &&
      write_indexed_png(path, presenter_.frame_pixels(), SCREEN_WIDTH,
                        SCREEN_HEIGHT, presenter_.frame_palette(), &error)) {
    std::fprintf(stderr, "arkenta: screenshot saved to %s\n", path.c_str());
    return;
  }
  std::fprintf(stderr, "arkenta: cannot save the screenshot: %s\n",
               error.c_str());
}

void WindowHost::poll() {
  check_quit();
  if (!video_ok_) return;
  // A poll right after a wait (the quiz looks for a key after each frame's
  // wait) would find nothing SDL has not just read: skip it.
  const double t = now();
  if (t - last_pump_ < POLL_AFTER_PUMP_S) return;
  take_events();
  check_quit();
}

bool WindowHost::take_events() {
  // Each SDL_PollEvent would read the display connection again: read it
  // once, then take what came.
  SDL_PumpEvents();
  bool got_key = false;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT,
                        SDL_LASTEVENT) > 0) {
    got_key = handle(event) || got_key;
  }
  last_pump_ = now();
  return got_key;
}

bool WindowHost::wait_for_x(int timeout_ms) {
  // Events Xlib has read already, or SDL holds, never wake a poll.
  if (XEventsQueued(x_display_, QueuedAlready) == 0 &&
      SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT,
                     SDL_LASTEVENT) == 0) {
    XFlush(x_display_);
    pollfd fds[2] = {{ConnectionNumber(x_display_), POLLIN, 0},
                     {main_wake_pipe[0], POLLIN, 0}};
    // A signal or an error ends the wait early; both are looked at below.
    if (::poll(fds, 2, timeout_ms) == 0) {
      last_pump_ = now();
      return false;
    }
  }
  return take_events();
}

void WindowHost::wait(double deadline) {
  check_quit();
  bool got_key = false;
  bool drained = false;  // SDL's wait took every pending event
  while (!got_key) {
    const double remaining = deadline - now();
    if (remaining <= 0) break;
    // With a window, a quit request wakes the wait (the signal pipe on X,
    // SDL's wake-up elsewhere: see watch_for_quit); without one SDL would
    // poll, so the host sleeps in short slices.
    int slice =
        window_ != nullptr ? WINDOW_WAIT_LONGEST_MS : WINDOW_WAIT_SLICE_MS;
    if (remaining * 1000.0 < slice) {
      slice = std::max(1, static_cast<int>(std::ceil(remaining * 1000.0)));
    }
    if (window_ == nullptr) {
      std::this_thread::sleep_for(std::chrono::milliseconds(slice));
    } else if (x_display_ != nullptr && main_wake_pipe[0] >= 0) {
      // On X the wait is on the connection itself: one read when something
      // came, none at a timeout.
      got_key = wait_for_x(slice);
      drained = true;
    } else {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, slice)) {
        got_key = handle(event);
        while (SDL_PollEvent(&event)) got_key = handle(event) || got_key;
      }
      drained = true;
      last_pump_ = now();
    }
    check_quit();
  }
  // Whatever else is pending, when the deadline had passed before SDL
  // could look.
  if (!drained) poll();
  check_quit();
}

void WindowHost::check_quit() {
  if (quit_requested_ || signal_arrived || window_destroyed) quit_now();
}

void WindowHost::quit_now() {
  // std::exit() destroys no local objects, so the window is released here and not left to the
  // destructor.
  close_window();
  std::fflush(stdout);
  std::exit(0);
}

}  // namespace arkenta
