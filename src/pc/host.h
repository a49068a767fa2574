// The outside world as the adapter and BIOS stand-in sees it: a window (or a
// script), a clock and a source of key events. Exactly one host is installed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pc/pixel_rect.h"

namespace arkenta {

// One frame to show: 640 x 350 colour indices (the visible part of the shown
// page, pixel (x, y) at y * SCREEN_WIDTH + x) through 16 palette registers of
// 6-bit colour values, and where it differs from the frame presented before.
//
// The adapter holds the one copy of the frame: pixels and palette stay as
// they are until the next present, so a host may show them again (an exposed
// window, a screenshot) without keeping a copy of its own.
struct PresentedFrame {
  const uint8_t* pixels = nullptr;
  const uint8_t* palette = nullptr;
  // The rectangles (top to bottom, not overlapping) that hold every pixel
  // differing from the frame presented before: the whole picture at the
  // first present after a mode set, none when only the palette changed.
  std::span<const PixelRect> changes;
};

class Host {
 public:
  virtual ~Host() = default;

  // Whether a display can be used at all (a window can be opened). Called
  // once at start-up, before any mode is set.
  virtual bool display_available() = 0;
  // One line saying why display_available() is false, whole, as the user
  // reads it after the program's name ("cannot open a window: ...").
  virtual const char* display_unavailable_reason() = 0;

  // The adapter switched mode: 0x10 graphics (show the window), 0x03 text
  // (close or hide it).
  virtual void set_mode(int mode) = 0;

  // Shows one frame (valid until the next present).
  virtual void present(const PresentedFrame& frame) = 0;

  // Seconds since the program started (virtual time for the scripted host).
  virtual double now() = 0;

  // Waits until now() >= deadline or until an input event arrived, and hands
  // every pending key to bios_push_key() and every press, move and release
  // of the pointer (a mouse button, a finger, a pen; see
  // pc/pointer_input.h) to pointer_press(), pointer_move() and
  // pointer_release() in picture coordinates, in the order they came. A
  // deadline of infinity waits for an event only. Never burns a core.
  //
  // The pointer: only the primary one (the left button, the first finger
  // down while no other is, a pen's tip) counts, and its moves only while
  // it is pressed; a second finger and events synthesised from another
  // kind of event do not; a touch the system takes over is a cancel. A
  // host without a pointer sends none.
  virtual void wait(double deadline) = 0;

  // Hands every pending key and pointer event on (as wait() does) without
  // waiting.
  virtual void poll() = 0;

  // The calendar time in seconds (seeds the random generator).
  virtual uint32_t calendar_seconds() = 0;

  // The program reads typed text (a name) from now on, or no longer: a host
  // whose device may have no keys of its own (a phone) offers the system's
  // keyboard meanwhile, at a tap on `field` (picture pixels; empty: anywhere
  // on the picture), and hands other taps on as ever. The keys still come
  // through wait() and poll().
  virtual void read_text(bool /*on*/, PixelRect /*field*/) {}
  // The languages the system's user reads, best first ("de-DE", "fr"), where
  // the system keeps such a list of its own; none where the environment's
  // locale says it (the program reads LC_ALL, LC_MESSAGES and LANG then).
  virtual std::vector<std::string> ui_languages() { return {}; }
};

// Installs the host every platform call goes through; the caller owns it.
// Installing also resets the adapter and the BIOS to their start state.
void install_host(Host* host);
Host& host();
// The installed host, or null.
Host* installed_host();

}  // namespace arkenta
