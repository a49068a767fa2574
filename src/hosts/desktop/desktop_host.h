// What the two desktop hosts (window/: SDL and X; win32/: Windows) do alike
// as the adapter's host: the graphics mode opens the window and the text
// mode closes it, a frame is shown only while the window is open, and each
// looks first whether the program is to end (the window closed, a signal).
#pragma once

#include "pc/host.h"

namespace arkenta {

class DesktopHost : public Host {
 public:
  void set_mode(int mode) final;
  void present(const PresentedFrame& frame) final;

 protected:
  // Ends the program if the window was closed or a signal came.
  virtual void check_quit() = 0;
  virtual void open_window() = 0;
  virtual void close_window() = 0;
  virtual bool window_open() const = 0;
  // Shows the frame in the open window.
  virtual void show(const PresentedFrame& frame) = 0;
};

}  // namespace arkenta
