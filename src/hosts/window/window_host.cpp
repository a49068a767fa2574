/*
 * Ties the SDL window, its events and its picture into one host. Frames pass through show() to
 * picture_, which draws them into window_; SDL events come back from events_ to handle(), which
 * acts on what read_event() asks for. Quitting takes two steps: a close event just sets
 * quit_requested_, and check_quit() later ends the process for that, for a quit signal or for a
 * window destroyed from outside. Video starts on the first display query or open_window(), not in
 * the constructor.
 */
#include "hosts/window/window_host.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "hosts/desktop/screenshot.h"
#include "hosts/window/full_screen.h"
#include "hosts/window/quit_signals.h"
#include "hosts/window/window_events.h"

namespace arkenta {

WindowHost::WindowHost(const char* title)
    : title_(title),
      events_(
          window_, [this](const SDL_Event& event) { return handle(event); },
          [this] { check_quit(); }) {
  keep_standard_descriptors();
  catch_quit_signals();
}

// At the end only the window is released. SDL's video subsystem is left to
// the end of the process: shutting it down unloads the display libraries,
// which gains nothing at exit and leaves their own allocations looking like
// leaks to the sanitizers.
WindowHost::~WindowHost() { close_window(); }

bool WindowHost::start_video() {
  const bool ok = window_.start_video();
  quit_signals_wake_sdl(ok);
  return ok;
}

bool WindowHost::display_available() { return start_video(); }

const char* WindowHost::display_unavailable_reason() {
  return window_.reason().c_str();
}

void WindowHost::open_window() {
  if (window_.is_open()) return;
  if (!start_video()) {
    std::fprintf(stderr, "arkenta: %s\n", window_.reason().c_str());
    std::exit(1);
  }
  if (!window_.open(title_.c_str())) {
    std::fprintf(stderr, "arkenta: cannot open a window: %s\n", SDL_GetError());
    // std::exit() does not unwind the stack, so the destructor of a host that is local to main()
    // would not run; the window is released by hand first.
    close_window();
    std::exit(1);
  }
}

void WindowHost::close_window() {
  picture_.forget();
  window_.close();
}

void WindowHost::show(const PresentedFrame& frame) {
  picture_.set_frame(frame);
  picture_.render(window_, false);
}

double WindowHost::now() { return events_.now(); }

void WindowHost::wait(double deadline) { events_.wait(deadline); }

void WindowHost::poll() { events_.poll(); }

uint32_t WindowHost::calendar_seconds() {
  // The seconds wrap to 0 after 4294967295; a failed std::time(), which gives -1, comes out as
  // that same largest value.
  return static_cast<uint32_t>(std::time(nullptr));
}

bool WindowHost::handle(const SDL_Event& event) {
  switch (read_event(event)) {
    case WindowEventAction::key_queued:
      return true;
    case WindowEventAction::quit:
      quit_requested_ = true;
      break;
    case WindowEventAction::redraw:
      picture_.render(window_, true);
      break;
    case WindowEventAction::toggle_full_screen:
      if (window_.is_open()) {
        toggle_full_screen(window_);
        // The switch changes the window's size, so a partial update would leave stale areas.
        picture_.render(window_, true);
      }
      break;
    case WindowEventAction::screenshot:
      if (picture_.frame().has_frame()) {
        save_screenshot(picture_.frame().frame_pixels(),
                        picture_.frame().frame_palette());
      }
      break;
    case WindowEventAction::none:
      break;
  }
  return false;
}

void WindowHost::check_quit() {
  if (quit_requested_ || quit_signal_arrived() ||
      window_destroyed_from_outside()) {
    quit_now();
  }
}

void WindowHost::quit_now() {
  close_window();
  std::fflush(stdout);
  std::exit(0);
}

}  // namespace arkenta
