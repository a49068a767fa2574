// The host of the real program: an SDL window showing the shown page at 4:3,
// the keyboard, and the wall clock.
//
// Closing the window, SIGINT, SIGTERM, SIGHUP or SIGQUIT end the program at
// once with status 0, whatever it is doing: the host notices at the next
// wait, poll or present (a signal wakes a wait), releases the window and
// exits; should that not happen within QUIT_DEADLINE_MS (a display that does
// not answer), the process ends there. SIGPIPE, SIGUSR1, SIGUSR2 and SIGALRM
// are ignored.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/frame_presenter.h"
#include "platform/host.h"
#include "platform/window/x_shm_image.h"

struct _XDisplay;  // Xlib's Display

namespace arkenta {

// The demonstration's title; the complete edition is not a demonstration.
constexpr const char* WINDOW_TITLE = "Arkenta Polyfoldometric v1.0 Demo";
constexpr const char* COMPLETE_EDITION_WINDOW_TITLE =
    "Arkenta Polyfoldometric v1.0";
constexpr int WINDOW_DEFAULT_WIDTH = 1280;
constexpr int WINDOW_DEFAULT_HEIGHT = 960;
// The longest a wait without a window sleeps before it looks at the signal
// flag, and the longest any wait blocks.
constexpr int WINDOW_WAIT_SLICE_MS = 25;
constexpr int WINDOW_WAIT_LONGEST_MS = 200;
// A poll this soon after SDL read the events does nothing.
constexpr double POLL_AFTER_PUMP_S = 0.001;
// How long after a quit request the process ends at the latest.
constexpr int QUIT_DEADLINE_MS = 240;

// Claims a new file arkenta-YYYYMMDD-HHMMSS.png in the folder (the local
// time; the seconds since 1970 when the calendar cannot show it), with -002,
// -003 ... added when that name is taken, and sets *path. False, with
// *error saying why (the folder first), when the folder cannot take one.
bool screenshot_path(const std::string& folder, std::time_t when,
                     std::string* path, std::string* error);

class WindowHost : public Host {
 public:
  // Catches SIGINT and SIGTERM from here on; opens nothing yet. The window,
  // once open, carries the title.
  explicit WindowHost(const char* title = WINDOW_TITLE);
  ~WindowHost() override;

  bool display_available() override;
  const char* display_unavailable_reason() override { return reason_.c_str(); }
  void set_mode(int mode) override;
  void present(const uint8_t* pixels, const uint8_t* palette) override;
  double now() override;
  void wait(double deadline) override;
  void poll() override;
  uint32_t calendar_seconds() override;

 private:
  bool init_video();
  void open_window();
  void close_window();
  // Puts what changed since the last present on the screen; all of the
  // window when whole is set (resized, exposed, shown again).
  void render(bool whole);
  // render() into the shared X image; false when there is none of the
  // window's size (SDL's window surface is used from then on).
  bool render_x_image();
  // On X, brings SDL's idea of the window's size in line with the server's
  // (one round trip: at whole renders only).
  void match_x_window_size();
  // Handles one event; true if it queued a key.
  bool handle(const SDL_Event& event);
  // Reads the pending events once and handles them; true if one queued a
  // key.
  bool take_events();
  // Waits up to timeout_ms for the X connection (or a quit signal), then
  // takes the events; true if one queued a key.
  bool wait_for_x(int timeout_ms);
  void save_screenshot();
  void toggle_fullscreen();
  // Ends the program if the window was closed or a signal came.
  void check_quit();
  [[noreturn]] void quit_now();

  std::string title_;
  std::chrono::steady_clock::time_point start_;
  bool video_tried_ = false;
  bool video_ok_ = false;
  std::string reason_;
  SDL_Window* window_ = nullptr;
  // The window's X connection (waited on directly while the signal pipe
  // exists), and the window there; null on other systems.
  _XDisplay* x_display_ = nullptr;
  bool quit_requested_ = false;
  double last_pump_ = -1;  // when SDL last read the pending events
  // The frame on view (also for screenshots) and the window image built
  // from it.
  FramePresenter presenter_;
  std::vector<PixelRect> changed_;
  std::vector<SDL_Rect> update_rects_;
  // The window image, for window surfaces of another pixel layout.
  std::vector<uint32_t> own_image_;
  // On X, the window image shared with the server, open while the display
  // can take it; SDL's window surface otherwise.
  XShmImage x_image_;
  unsigned long x_window_ = 0;  // the window on X
};

}  // namespace arkenta
