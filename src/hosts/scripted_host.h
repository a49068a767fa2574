// A host without a window for tests, benchmarks and tools. Time is virtual:
// it starts at 0 and moves only when the program waits, straight to the
// deadline or to the next scripted key, so a two-second pause costs nothing.
// Keys come from a script; presented frames can be captured.
//
//   ScriptedHost host;              // installs itself and resets the
//                                   // adapter and the BIOS state
//   host.keys_at_next_wait({KEY_DOWN});
//   host.keys_at_next_wait({KEY_ENTER});
//   host.key_at_time(2.5, KEY_ESC);
//   host.tap_at_next_wait(60, 50);  // a tap in picture coordinates
//   host.pointer_at_next_wait(PointerEvent::press, 60, 50);  // a drag
//   EXPECT_THROW(program_main(argc, argv), ScriptExhausted);
//   host.last_frame().pixels ...
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/adapter.h"
#include "pc/bios.h"
#include "pc/host.h"
#include "pc/pointer_input.h"

namespace arkenta {

// Thrown when the program waits for a key and the script holds no more: a
// test fails (or stops on purpose) instead of hanging.
class ScriptExhausted : public std::runtime_error {
 public:
  explicit ScriptExhausted(double at)
      : std::runtime_error(
            "scripted host: the program waits for a key but the script has "
            "none left (virtual time " +
            std::to_string(at) + " s)"),
        time(at) {}
  double time;
};

// One presented frame as the user would have seen it.
struct CapturedFrame {
  std::vector<uint8_t>
      pixels;  // SCREEN_PIXELS colour indices, y * SCREEN_WIDTH + x
  uint8_t palette[16] = {};  // 6-bit palette values
  // Where pixels differ from the frame presented before (PresentedFrame).
  std::vector<PixelRect> changes;
  double time = 0;     // virtual time of the present
  int shown_page = 0;  // the page that was on view
  int64_t number = 0;  // 0 for the first present since install
  // Both whole pages (save areas included), when set_capture_pages is on.
  std::vector<uint8_t> pages[2];

  uint8_t pixel(int x, int y) const { return pixels[y * SCREEN_WIDTH + x]; }
};

class ScriptedHost : public Host {
 public:
  // Installs this host (install_host) and so resets the adapter and the BIOS.
  ScriptedHost();
  // Installs no host: call install_host(&host) yourself.
  struct NoInstall {};
  explicit ScriptedHost(NoInstall);
  ~ScriptedHost() override;

  // --- The script ---------------------------------------------------------
  // A key pressed at a virtual time (seconds). Keys at the same time arrive
  // in the order they were scripted.
  void key_at_time(double seconds, BiosKey key);
  // A key pressed at the start of frame n (n / FRAME_HZ seconds).
  void key_at_frame(int64_t frame, BiosKey key);
  // A key pressed at BIOS tick n (n / 18.2 seconds).
  void key_at_tick(int64_t tick, BiosKey key);
  // One step: keys pressed together the next time the program waits (a
  // retrace, a key, the clock). Each step is one later wait: the first step
  // at the first wait after it was scripted, the second at the wait after,
  // and so on. Polling (key_ready, flush_keyboard) never takes a step, so a
  // flush before a read does not swallow it; timed keys that are due are
  // delivered by polls too.
  void keys_at_next_wait(std::initializer_list<BiosKey> keys);
  void keys_at_next_wait(const std::vector<BiosKey>& keys);
  // One step of character keys, one per character ("q", "a\r").
  void chars_at_next_wait(const std::string& chars);
  // A tap (mouse, finger) at picture point (x, y): one step of its own, or
  // at a virtual time. It is a press and a release at the point, to the
  // pointer input as a host's would be.
  void tap_at_next_wait(int16_t x, int16_t y);
  void tap_at_time(double seconds, int16_t x, int16_t y);
  // One step of its own for each event of the pointer (a drag: a press,
  // moves, a release), at picture point (x, y); a cancel's point is unused.
  void pointer_at_next_wait(PointerEvent event, int16_t x, int16_t y);
  // Keys of the script not delivered yet (timed keys and taps, plus the
  // keys and pointer events in steps).
  size_t keys_pending() const;

  // --- Settings -----------------------------------------------------------
  // Calendar seconds at virtual time 0; calendar_seconds() adds the whole
  // seconds of virtual time. Default 0.
  void set_calendar_seconds(uint32_t seconds) { calendar_base_ = seconds; }
  // What display_available() answers (default true).
  void set_display_available(
      bool available,
      const std::string& reason = "cannot open a window: no display");
  // Keep a copy of every presented frame in frames() (default off: a long
  // run would keep hundreds of megabytes).
  void set_capture_frames(bool on) { capture_frames_ = on; }
  // Also copy both whole pages into every captured frame and the last frame
  // (default off).
  void set_capture_pages(bool on) { capture_pages_ = on; }
  // Called after each present with the frame (also when not capturing).
  void on_present(std::function<void(const CapturedFrame&)> fn) {
    on_present_ = std::move(fn);
  }
  // Called at the start of every wait(), before any key is delivered, so a
  // test can look at the program's state while it waits.
  void on_wait(std::function<void()> fn) { on_wait_ = std::move(fn); }

  // --- What happened ------------------------------------------------------
  const std::vector<CapturedFrame>& frames() const { return frames_; }
  void clear_frames() { frames_.clear(); }
  int64_t present_count() const { return present_count_; }
  // The last presented frame; pixels empty before the first present.
  const CapturedFrame& last_frame() const { return last_frame_; }
  // Every set_mode(): 0x10 graphics, 0x03 text, in order.
  const std::vector<int>& mode_changes() const { return mode_changes_; }
  int64_t wait_count() const { return wait_count_; }

  // Moves virtual time on by hand (never backwards), delivering due keys.
  void advance_to(double seconds);

  // --- Host ---------------------------------------------------------------
  bool display_available() override { return display_available_; }
  const char* display_unavailable_reason() override {
    return unavailable_reason_.c_str();
  }
  void set_mode(int mode) override { mode_changes_.push_back(mode); }
  void present(const PresentedFrame& frame) override;
  double now() override { return now_; }
  void wait(double deadline) override;
  void poll() override;
  uint32_t calendar_seconds() override;

 private:
  int deliver_due_keys();

  double now_ = 0;
  std::multimap<double, BiosKey> timed_keys_;
  struct PointerStep {
    PointerEvent event;
    PointerTap at;
  };
  // A step: keys pressed together, then pointer events.
  struct Step {
    std::vector<BiosKey> keys;
    std::vector<PointerStep> pointer;
  };
  std::deque<Step> steps_;
  std::multimap<double, PointerTap> timed_taps_;
  uint32_t calendar_base_ = 0;
  bool display_available_ = true;
  std::string unavailable_reason_ = "cannot open a window: no display";
  bool capture_frames_ = false;
  bool capture_pages_ = false;
  std::function<void(const CapturedFrame&)> on_present_;
  std::function<void()> on_wait_;
  std::vector<CapturedFrame> frames_;
  CapturedFrame last_frame_;
  int64_t present_count_ = 0;
  int64_t wait_count_ = 0;
  std::vector<int> mode_changes_;
  bool installed_ = false;
};

}  // namespace arkenta
