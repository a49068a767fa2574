#include "hosts/window/event_wait.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>

#include "hosts/window/quit_signals.h"

namespace arkenta {

EventWait::EventWait(const HostWindow& window,
                     std::function<bool(const SDL_Event&)> handle,
                     std::function<void()> check_quit)
    : window_(window),
      handle_(std::move(handle)),
      check_quit_(std::move(check_quit)),
      start_(std::chrono::steady_clock::now()) {}

double EventWait::now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                       start_)
      .count();
}

void EventWait::poll() {
  check_quit_();
  if (!window_.video_ok()) return;
  // A poll right after a wait (the quiz looks for a key after each frame's
  // wait) would find nothing SDL has not just read: skip it.
  const double t = now();
  if (t - last_pump_ < POLL_AFTER_PUMP_S) return;
  take_events();
  check_quit_();
}

bool EventWait::take_events() {
  // Each SDL_PollEvent would read the display connection again: read it
  // once, then take what came.
  SDL_PumpEvents();
  bool got_key = false;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT,
                        SDL_LASTEVENT) > 0) {
    got_key = handle_(event) || got_key;
  }
  last_pump_ = now();
  return got_key;
}

bool EventWait::wait_for_x(int timeout_ms) {
  Display* display = window_.x_display();
  // Events Xlib has read already, or SDL holds, never wake a poll.
  if (XEventsQueued(display, QueuedAlready) == 0 &&
      SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT,
                     SDL_LASTEVENT) == 0) {
    XFlush(display);
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0},
                     {quit_signal_fd(), POLLIN, 0}};
    // A signal or an error ends the wait early; both are looked at below.
    if (::poll(fds, 2, timeout_ms) == 0) {
      last_pump_ = now();
      return false;
    }
  }
  return take_events();
}

void EventWait::wait(double deadline) {
  check_quit_();
  bool got_key = false;
  bool drained = false;  // SDL's wait took every pending event
  while (!got_key) {
    const double remaining = deadline - now();
    if (remaining <= 0) break;
    // With a window, a quit request wakes the wait (the signal pipe on X,
    // SDL's wake-up elsewhere: see quit_signals.cpp); without one SDL would
    // poll, so the host sleeps in short slices.
    int slice =
        window_.is_open() ? WINDOW_WAIT_LONGEST_MS : WINDOW_WAIT_SLICE_MS;
    if (remaining * 1000.0 < slice) {
      slice = std::max(1, static_cast<int>(std::ceil(remaining * 1000.0)));
    }
    if (!window_.is_open()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(slice));
    } else if (window_.x_display() != nullptr && quit_signal_fd() >= 0) {
      // On X the wait is on the connection itself: one read when something
      // came, none at a timeout.
      got_key = wait_for_x(slice);
      drained = true;
    } else {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, slice)) {
        got_key = handle_(event);
        while (SDL_PollEvent(&event)) got_key = handle_(event) || got_key;
      }
      drained = true;
      last_pump_ = now();
    }
    check_quit_();
  }
  // Whatever else is pending, when the deadline had passed before SDL
  // could look.
  if (!drained) poll();
  check_quit_();
}

}  // namespace arkenta
