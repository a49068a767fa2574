/*
 * Runs a program against a virtual clock and scripted input, and records what it presents. Input
 * waits in two maps ordered by time and in a queue of steps. wait() serves timed input that is
 * due, else one step, else moves now_ to the deadline or the next timed entry, whichever is
 * earlier. poll() and advance_to() deliver timed input only, so steps are left for waits.
 */
#include "hosts/scripted_host.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "pc/key_codes.h"

namespace arkenta {

ScriptedHost::ScriptedHost() {
  install_host(this);
  installed_ = true;
}

ScriptedHost::ScriptedHost(NoInstall) {}

ScriptedHost::~ScriptedHost() {
  // Another host may have been installed since; that one must stay in place.
  if (installed_host() == this) install_host(nullptr);
}

void ScriptedHost::key_at_time(double seconds, BiosKey key) {
  timed_keys_.emplace(seconds, key);
}

void ScriptedHost::key_at_frame(int64_t frame, BiosKey key) {
  key_at_time(static_cast<double>(frame) / FRAME_HZ, key);
}

void ScriptedHost::key_at_tick(int64_t tick, BiosKey key) {
  // At 18.2 ticks a second, tick 91 falls at 5 s.
  key_at_time(static_cast<double>(tick) / TICKS_PER_SECOND, key);
}

void ScriptedHost::keys_at_next_wait(std::initializer_list<BiosKey> keys) {
  steps_.push_back(Step{keys, {}});
}

void ScriptedHost::keys_at_next_wait(const std::vector<BiosKey>& keys) {
  steps_.push_back(Step{keys, {}});
}

void ScriptedHost::tap_at_next_wait(int16_t x, int16_t y) {
  steps_.push_back(Step{
      {}, {{PointerEvent::press, {x, y}}, {PointerEvent::release, {x, y}}}});
}

void ScriptedHost::pointer_at_next_wait(PointerEvent event, int16_t x,
                                        int16_t y) {
  steps_.push_back(Step{{}, {{event, {x, y}}}});
}

void ScriptedHost::tap_at_time(double seconds, int16_t x, int16_t y) {
  timed_taps_.emplace(seconds, PointerTap{x, y});
}

void ScriptedHost::chars_at_next_wait(const std::string& chars) {
  std::vector<BiosKey> keys;
  for (char c : chars) {
    keys.push_back(char_key(c));
  }
  steps_.push_back(Step{std::move(keys), {}});
}

size_t ScriptedHost::keys_pending() const {
  size_t n = timed_keys_.size() + timed_taps_.size();
  // A tap counts as two here (press and release) but as one among the timed taps.
  for (const auto& step : steps_) n += step.keys.size() + step.pointer.size();
  return n;
}

void ScriptedHost::set_display_available(bool available,
                                         const std::string& reason) {
  display_available_ = available;
  unavailable_reason_ = reason;
}

void ScriptedHost::present(const PresentedFrame& frame) {
  // The one buffer is refilled by each present, so a reference from last_frame() or on_present_
  // shows the newer frame afterwards; frames_ gets copies.
  CapturedFrame& f = last_frame_;
  f.pixels.resize(SCREEN_PIXELS);
  std::memcpy(f.pixels.data(), frame.pixels, SCREEN_PIXELS);
  std::memcpy(f.palette, frame.palette, sizeof f.palette);
  f.changes.assign(frame.changes.begin(), frame.changes.end());
  f.time = now_;
  f.shown_page = adapter_shown_page();
  f.number = present_count_++;
  for (int page = 0; page < 2; ++page) {
    if (capture_pages_) {
      f.pages[page].assign(adapter_page(page),
                           adapter_page(page) + ADAPTER_PAGE_BYTES);
    } else {
      f.pages[page].clear();
    }
  }
  if (capture_frames_) frames_.push_back(f);
  if (on_present_) on_present_(f);
}

// Due keys go before due taps, whatever their times: with both overdue, a key for 2 s precedes a
// tap for 1 s. The count returned tells wait() whether to end at once.
int ScriptedHost::deliver_due_keys() {
  int delivered = 0;
  // The small bias matches the clocks': a key at a frame or tick boundary is
  // due once time has reached that boundary.
  while (!timed_keys_.empty() && timed_keys_.begin()->first <= now_ + 1e-9) {
    bios_push_key(timed_keys_.begin()->second);
    timed_keys_.erase(timed_keys_.begin());
    ++delivered;
  }
  while (!timed_taps_.empty() && timed_taps_.begin()->first <= now_ + 1e-9) {
    pointer_press(timed_taps_.begin()->second);
    pointer_release(timed_taps_.begin()->second);
    timed_taps_.erase(timed_taps_.begin());
    ++delivered;
  }
  return delivered;
}

void ScriptedHost::wait(double deadline) {
  // Counted before the callback, which thus sees the current wait's number.
  ++wait_count_;
  if (on_wait_) on_wait_();
  // Keys already due end the wait at once, as would keys in the next step.
  if (deliver_due_keys() > 0) return;
  if (!steps_.empty()) {
    // The keys of a step are pressed the moment the program waits.
    for (BiosKey key : steps_.front().keys) bios_push_key(key);
    for (const PointerStep& p : steps_.front().pointer)
      pointer_event(p.event, p.at);
    // Removed only after delivery, since the loops above read the step in place.
    steps_.pop_front();
    return;
  }
  double until = deadline;
  if (!timed_keys_.empty()) until = std::min(until, timed_keys_.begin()->first);
  if (!timed_taps_.empty()) until = std::min(until, timed_taps_.begin()->first);
  // No deadline and no timed input left: nothing could ever end this wait.
  if (std::isinf(until)) throw ScriptExhausted(now_);
  // With now_ at 1, a deadline of 3 and a key at 2.5, the clock stops at 2.5 and the key is
  // delivered there. A deadline already past leaves the clock alone.
  if (until > now_) now_ = until;
  deliver_due_keys();
}

void ScriptedHost::poll() { deliver_due_keys(); }

void ScriptedHost::advance_to(double seconds) {
  if (seconds > now_) now_ = seconds;
  deliver_due_keys();
}

uint32_t ScriptedHost::calendar_seconds() {
  // The cast drops the fraction: base 100 at 2.9 s gives 102.
  return calendar_base_ + static_cast<uint32_t>(now_);
}

}  // namespace arkenta
