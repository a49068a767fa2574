// The host of the real program: an SDL window showing the shown page at 4:3,
// the keyboard, and the wall clock.
//
// Closing the window, SIGINT, SIGTERM, SIGHUP or SIGQUIT end the program at
// once with status 0, whatever it is doing: the host notices at the next
// wait, poll or present (a signal wakes a wait), releases the window and
// exits; should that not happen within QUIT_DEADLINE_MS (a display that does
// not answer), the process ends there. SIGPIPE, SIGUSR1, SIGUSR2 and SIGALRM
// are ignored.
//
// The host only wires its parts together: the window's life (host_window),
// its events (window_events), full screen, presenting (window_picture), the
// quit signals and the wait (event_wait); the screenshots, the window's sizes
// and the mode and present steps it shares with the Win32 host (desktop/).
#pragma once

#include <cstdint>
#include <string>

#include "hosts/desktop/desktop_host.h"
#include "hosts/window/event_wait.h"
#include "hosts/window/host_window.h"
#include "hosts/window/window_picture.h"
#include "hosts/window/window_titles.h"

namespace arkenta {

class WindowHost : public DesktopHost {
 public:
  // Catches the quit signals from here on; opens nothing yet. The window,
  // once open, carries the title.
  explicit WindowHost(const char* title = WINDOW_TITLE);
  ~WindowHost() override;

  bool display_available() override;
  const char* display_unavailable_reason() override;
  double now() override;
  void wait(double deadline) override;
  void poll() override;
  uint32_t calendar_seconds() override;

 private:
  bool start_video();
  void open_window() override;
  void close_window() override;
  bool window_open() const override { return window_.is_open(); }
  void show(const PresentedFrame& frame) override;
  // Handles one event; true if it queued a key.
  bool handle(const SDL_Event& event);
  // Ends the program if the window was closed or a signal came.
  void check_quit() override;
  [[noreturn]] void quit_now();

  std::string title_;
  HostWindow window_;
  WindowPicture picture_;
  EventWait events_;
  bool quit_requested_ = false;
};

}  // namespace arkenta
