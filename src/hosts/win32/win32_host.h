// The host of the real program on Windows: a window on the plain Win32 API
// showing the shown page at 4:3, the keyboard, and the wall clock. Closing
// the window (or Alt+F4, or the session ending) ends the program at once
// with status 0 at the next wait, poll or present. A record being written
// then is finished first: the program only looks at its window between its
// own steps.
#pragma once

#include <windows.h>
// wingdi.h's name for a stock object; the adapter's palette has it too.
#undef DEFAULT_PALETTE

#include <bitset>
#include <chrono>
#include <cstdint>
#include <string>

#include "hosts/desktop/desktop_host.h"
#include "hosts/win32/win32_picture.h"

namespace arkenta {

class Win32Host : public DesktopHost {
 public:
  explicit Win32Host(const char* title);
  ~Win32Host() override;

  bool display_available() override;
  const char* display_unavailable_reason() override;
  double now() override;
  void wait(double deadline) override;
  void poll() override;
  uint32_t calendar_seconds() override;
  std::vector<std::string> ui_languages() override;

  // The window procedure's work for this host's window.
  LRESULT on_message(HWND window, UINT message, WPARAM w, LPARAM l);

 private:
  void open_window() override;
  void close_window() override;
  bool window_open() const override { return window_ != nullptr; }
  void show(const PresentedFrame& frame) override;
  void toggle_full_screen();
  // Handles every waiting message; true if one queued a key.
  bool take_messages();
  void on_key_down(WPARAM key, LPARAM l);
  // False for the auto-repeat of a key that was down before the program
  // saw it go down (held as the program started): not a command.
  bool key_down_counts(WPARAM key, LPARAM l);
  void check_quit() override;

  std::wstring title_;
  std::string reason_;
  HWND window_ = nullptr;
  Win32Picture picture_;
  std::chrono::steady_clock::time_point start_;
  bool key_queued_ = false;
  bool quit_requested_ = false;
  uint16_t high_surrogate_ = 0;
  // The keys whose going down this host has seen, until they come up; and
  // whether the characters of the last key down go too.
  std::bitset<256> seen_down_;
  bool dropping_characters_ = false;
  // Full screen: the window's style and place to go back to.
  bool full_screen_ = false;
  LONG_PTR windowed_style_ = 0;
  WINDOWPLACEMENT windowed_place_{};
};

}  // namespace arkenta
