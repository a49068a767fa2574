// The BIOS stand-in: the key queue, the 18.2 Hz tick clock, the 8 x 14 font
// and the calendar clock.
#pragma once

#include <cstddef>
#include <cstdint>

namespace arkenta {

// One keystroke as the keyboard service reports it: a character key has its
// character code and extended false; a key without a character has its scan
// code and extended true.
struct BiosKey {
  bool extended;
  uint16_t code;
  // The key came from holding it down (the host's auto-repeat), not from a
  // fresh press. The demonstration never looks at it.
  bool repeat = false;
};

// The host adds keys here as they are pressed (first in, first out). The
// buffer holds BIOS_KEY_BUFFER_SIZE keys; further keys are dropped until
// the program reads some.
constexpr size_t BIOS_KEY_BUFFER_SIZE = 15;
void bios_push_key(BiosKey key);
// Keys waiting in the buffer.
size_t bios_key_count();
// Adds all n keys, or none when the buffer has no room for all of them (a
// tap's keys mean something only together).
bool bios_push_keys(const BiosKey* keys, size_t n);
// Removes every waiting key.
void bios_clear_keys();
// Back to the state at program start: no keys, the tick clock not yet read.
void bios_reset();

// Is a key waiting? Lets the host deliver pending events first; never waits.
bool bios_key_waiting();
// Waits for a key (without burning a core) and removes it from the queue.
BiosKey bios_read_key();
// Whether the key bios_read_key returned last was an auto-repeat.
bool bios_last_key_repeated();

// The tick clock's rate.
constexpr double TICKS_PER_SECOND = 18.2;

// Ticks of 1/18.2 s since the program started, truncated. A read that would
// see the same tick as the previous read first sleeps until the next tick.
uint32_t bios_ticks();

// The 8 x 14 character set: 256 glyphs of 14 bytes, bit 7 the leftmost pixel.
constexpr int FONT_HEIGHT = 14;
extern const uint8_t BIOS_FONT[256 * FONT_HEIGHT];

uint32_t bios_calendar_seconds();

}  // namespace arkenta
