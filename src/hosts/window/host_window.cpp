#include "hosts/window/host_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "hosts/desktop/window_size.h"
#include "hosts/window/held_keys.h"
#include "hosts/window/window_icon.h"

namespace arkenta {

namespace {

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

// The window's class ties it to its menu entry: on X, WM_CLASS is what the
// entry's StartupWMClass names; on Wayland the application id is the
// entry's own name. A class the user sets for SDL still wins.
void name_window_class() {
  setenv("SDL_VIDEO_X11_WMCLASS", "arkenta", 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", "org.arkenta.Arkenta", 0);
}

bool is_set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != 0;
}

// A Wayland compositor is looked for at WAYLAND_DISPLAY when that is a full
// path, else in XDG_RUNTIME_DIR. Without that folder there is none to find,
// and the Wayland library would say so on standard error before the
// program could say what is missing.
bool wayland_can_answer() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (wayland != nullptr && wayland[0] == '/') || is_set("XDG_RUNTIME_DIR");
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
    if (*wayland == 0) {
      why += "WAYLAND_DISPLAY is set but empty";
    } else if (!wayland_can_answer()) {
      why += std::string("WAYLAND_DISPLAY ") + wayland +
             " is set but XDG_RUNTIME_DIR, the folder it is in, is not";
    } else {
      why += std::string("no Wayland compositor answers at WAYLAND_DISPLAY ") +
             wayland;
    }
  }
  return why;
}

// A window destroyed from outside makes every later call on it fail with
// BadWindow. That is the user closing it: end as for a close request, not
// with Xlib's dump.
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

}  // namespace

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

bool window_destroyed_from_outside() { return window_destroyed; }

bool HostWindow::start_video() {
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
  name_window_class();
  std::string error;
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) {
    video_ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!video_ok_) error = SDL_GetError();
  } else {
    // Only a real desktop session counts: never a console framebuffer or
    // SDL's offscreen driver.
    for (const char* driver : {"x11", "wayland"}) {
      if (std::strcmp(driver, "wayland") == 0 && !wayland_can_answer()) break;
      SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        video_ok_ = true;
        break;
      }
      if (error.empty()) error = SDL_GetError();
    }
  }
  if (video_ok_ && std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
    earlier_x_error_handler = XSetErrorHandler(on_x_error);
  }
  if (!video_ok_) {
    reason_ = "cannot open a window: " + why_no_display(error);
  }
  return video_ok_;
}

bool HostWindow::open(const char* title) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
  const WindowSize size = first_window_size(usable.w, usable.h);
  window_ =
      SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       size.width, size.height, SDL_WINDOW_RESIZABLE);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window_ != nullptr && SDL_GetWindowWMInfo(window_, &info) &&
      info.subsystem == SDL_SYSWM_X11) {
    x_display_ = info.info.x11.display;
    x_window_ = info.info.x11.window;
    note_keys_held_at_open(x_display_);
    // SDL's window surface is used where the display cannot take our own.
    x_image_.open(info.info.x11.display, info.info.x11.window);
  }
  if (window_ == nullptr ||
      (!x_image_.is_open() && SDL_GetWindowSurface(window_) == nullptr)) {
    return false;
  }
  set_window_icon(window_);
  SDL_SetWindowMinimumSize(window_, WINDOW_MINIMUM_WIDTH,
                           WINDOW_MINIMUM_HEIGHT);
  SDL_StartTextInput();
  // Nothing is drawn until the first frame: a new window image is black.
  return true;
}

void HostWindow::close() {
  x_image_.close();
  if (x_display_ != nullptr) forget_held_keys();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  x_display_ = nullptr;
  if (video_ok_) SDL_PumpEvents();  // let the window go from the screen now
}

}  // namespace arkenta
