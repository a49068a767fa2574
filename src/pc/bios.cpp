#include "pc/bios.h"

#include <cmath>
#include <deque>
#include <limits>

#include "pc/adapter.h"
#include "pc/host.h"

namespace arkenta {

namespace {

std::deque<BiosKey> key_queue;
bool ticks_read = false;
uint32_t last_tick = 0;
bool last_key_repeated = false;

// The small bias keeps a time that lies exactly on a tick boundary (as
// virtual time does) in the tick that starts there.
uint32_t tick_at(double seconds) {
  return static_cast<uint32_t>(seconds * TICKS_PER_SECOND + 1e-6);
}

}  // namespace

void bios_push_key(BiosKey key) {
  // Like the PC's buffer: keys pressed while it is full are lost, so that a
  // flood of keys does not keep the program busy long after it ended.
  if (key_queue.size() < BIOS_KEY_BUFFER_SIZE) key_queue.push_back(key);
}

size_t bios_key_count() { return key_queue.size(); }

bool bios_push_keys(const BiosKey* keys, size_t n) {
  if (key_queue.size() + n > BIOS_KEY_BUFFER_SIZE) return false;
  key_queue.insert(key_queue.end(), keys, keys + n);
  return true;
}

void bios_clear_keys() { key_queue.clear(); }

void bios_reset() {
  key_queue.clear();
  ticks_read = false;
  last_tick = 0;
  last_key_repeated = false;
}

bool bios_key_waiting() {
  adapter_present_if_changed();
  host().poll();
  return !key_queue.empty();
}

BiosKey bios_read_key() {
  adapter_present_if_changed();
  host().poll();
  while (key_queue.empty()) {
    host().wait(std::numeric_limits<double>::infinity());
  }
  const BiosKey key = key_queue.front();
  key_queue.pop_front();
  last_key_repeated = key.repeat;
  return key;
}

bool bios_last_key_repeated() { return last_key_repeated; }

uint32_t bios_ticks() {
  adapter_present_if_changed();
  uint32_t tick = tick_at(host().now());
  // A caller spinning on the clock sleeps until the next tick instead of
  // burning a core.
  if (ticks_read && tick == last_tick) {
    const double next = (static_cast<double>(tick) + 1.0) / TICKS_PER_SECOND;
    while (tick == last_tick) {
      host().wait(next);
      tick = tick_at(host().now());
    }
  }
  ticks_read = true;
  last_tick = tick;
  return tick;
}

uint32_t bios_calendar_seconds() { return host().calendar_seconds(); }

}  // namespace arkenta
