// The host's clock and its waits for input. With a window on X the wait is
// on the display connection and the quit signals' pipe (one read when
// something came, none at a timeout); with a window elsewhere it is SDL's
// own wait, which a quit signal wakes through a quit event; without a
// window it sleeps in short slices, looking at the quit flag between them.
// No wait blocks longer than WINDOW_WAIT_LONGEST_MS at a time, and the quit
// check runs after each.
#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>

#include "hosts/window/host_window.h"

namespace arkenta {

// The longest a wait without a window sleeps before it looks at the signal
// flag, and the longest any wait blocks.
constexpr int WINDOW_WAIT_SLICE_MS = 25;
constexpr int WINDOW_WAIT_LONGEST_MS = 200;
// A poll this soon after SDL read the events does nothing.
constexpr double POLL_AFTER_PUMP_S = 0.001;

class EventWait {
 public:
  // Waits for the window's events. handle takes one event and says whether
  // it queued a key; check_quit ends the program, not returning, when a quit
  // is due.
  EventWait(const HostWindow& window,
            std::function<bool(const SDL_Event&)> handle,
            std::function<void()> check_quit);

  // Seconds since the host started.
  double now() const;
  // Waits until now() >= deadline or an event queued a key, and takes every
  // pending event. A deadline of infinity waits for a key only.
  void wait(double deadline);
  // Takes every pending event without waiting.
  void poll();

 private:
  // Reads the pending events once and handles them; true if one queued a
  // key.
  bool take_events();
  // Waits up to timeout_ms for the X connection (or a quit signal), then
  // takes the events; true if one queued a key.
  bool wait_for_x(int timeout_ms);

  const HostWindow& window_;
  std::function<bool(const SDL_Event&)> handle_;
  std::function<void()> check_quit_;
  std::chrono::steady_clock::time_point start_;
  double last_pump_ = -1;  // when SDL last read the pending events
};

}  // namespace arkenta
