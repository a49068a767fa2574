// The window's life: SDL's video started once (a real desktop session only,
// with the reason in the user's words when there is none), the window opened
// at its first size and closed again, and on X its connection, its window
// and the window image shared with the server, which live as long as it.
#pragma once

#include <string>

#include "hosts/window/x_shm_image.h"

struct SDL_Window;
struct _XDisplay;  // Xlib's Display

namespace arkenta {

// Descriptors 0 to 2 closed at start would be taken by the first files the
// program opens, the display connection among them, and the messages meant
// for the terminal would go there: each closed one is opened on /dev/null.
void keep_standard_descriptors();

// Whether the window was destroyed from outside (xdotool windowclose, a
// killed window manager frame): the user closing it.
bool window_destroyed_from_outside();

class HostWindow {
 public:
  HostWindow() = default;
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  // Starts SDL's video the first time; later calls answer the same. False,
  // with reason() saying why, when no window can be opened.
  bool start_video();
  bool video_ok() const { return video_ok_; }
  // "cannot open a window: ...", whole, as the user reads it.
  const std::string& reason() const { return reason_; }

  // Opens the window with the title at its first size, video started. False
  // when it cannot be opened or has nothing to draw into (SDL_GetError()
  // says why); close() then releases what was made.
  bool open(const char* title);
  // Closes the window, if one is open, and lets it go from the screen.
  // Whoever opens it closes it.
  void close();

  bool is_open() const { return window_ != nullptr; }
  SDL_Window* sdl() const { return window_; }
  // The window's X connection and its window there; null and 0 elsewhere.
  _XDisplay* x_display() const { return x_display_; }
  unsigned long x_window() const { return x_window_; }
  // The window image shared with the X server, open while the display can
  // take it (SDL's window surface is used otherwise).
  XShmImage& x_image() { return x_image_; }

 private:
  bool video_tried_ = false;
  bool video_ok_ = false;
  std::string reason_;
  SDL_Window* window_ = nullptr;
  _XDisplay* x_display_ = nullptr;
  unsigned long x_window_ = 0;
  XShmImage x_image_;
};

}  // namespace arkenta
