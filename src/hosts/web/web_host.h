// The host of the browser edition: the page's canvas shows the shown page,
// the page's key events are the keyboard, and the page's clock is the clock.
// The program's blocking waits become asynchronous sleeps (asyncify): a wait
// for a key or a deadline gives the browser back its thread until a key
// event or a timer wakes it, so an idle menu costs nothing.
//
// The program's side of the page (worker.js, in a worker or on the page's
// thread) draws the frames this host hands it onto the screen canvas, turns
// the key events the page sends into calls of arkenta_web_key_down() and
// the primary pointer's presses, moves (while pressed), releases and
// cancels on the canvas into arkenta_web_pointer_down(), _move(), _up() and
// _cancel() (in picture coordinates, through the canvas's box), and wakes
// the sleeping wait.
//
// For the browser tests the host can run on a test clock instead: time is
// virtual, as on the scripted host, and stands still at every wait until the
// test presses a key (delivered at that wait) or lets a number of waits pass
// (each moving time on to its deadline). The same session then shows the
// same frames as on the scripted host.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "hosts/web/dom_key_map.h"
#include "pc/host.h"
#include "pc/pixel_rect.h"
#include "pc/pointer_input.h"

namespace arkenta {

class WebHost : public Host {
 public:
  // test_calendar_seconds < 0: the real clock. Otherwise the test clock,
  // whose calendar starts at that many seconds (it seeds the random
  // generator).
  explicit WebHost(double test_calendar_seconds);

  bool display_available() override { return true; }
  const char* display_unavailable_reason() override { return ""; }
  void set_mode(int mode) override;
  void present(const PresentedFrame& frame) override;
  double now() override;
  void wait(double deadline) override;
  void poll() override;
  uint32_t calendar_seconds() override;
  void read_text(bool on, PixelRect field) override;

  // A keydown in the page; the result tells the page what to do with the
  // event. repeat: the event came from the key held down.
  DomKeyAction key_down(const char* key, const char* code,
                        DomModifiers modifiers, bool repeat = false);
  // The primary pointer at picture point (x, y): delivered, in order with
  // the keys, at the next wait or poll.
  void pointer(PointerEvent event, int x, int y);
  // Test clock: the next n waits that have a deadline pass without a key.
  void let_waits_pass(int n) { free_waits_ += n; }
  int64_t wait_count() const { return wait_count_; }

 private:
  void deliver_keys();

  // A key or a pointer event, in the order the page saw them.
  struct Input {
    bool is_pointer;
    BiosKey key;
    PointerEvent event;
    PointerTap at;
  };

  bool test_clock_;
  double test_now_ = 0;
  uint32_t test_calendar_ = 0;
  double start_ms_;
  std::deque<Input> pending_keys_;
  int free_waits_ = 0;
  int64_t wait_count_ = 0;
  // The frame on view in colours, 4 bytes a pixel (the adapter holds its
  // colour indices), and the palette it was converted through.
  std::vector<uint8_t> rgba_;
  uint8_t shown_palette_[16] = {};
  bool have_palette_ = false;
};

}  // namespace arkenta
