// The keyboard queue as the program sees it.
#pragma once

#include <cstdint>

// The key names read_key's codes are compared with.
#include "pc/key_codes.h"
#include "pc/pixel_rect.h"

namespace arkenta {

int key_ready();
// Waits for a key, stores its code and returns 1 for an extended key, 0 for
// a character key.
int read_key(uint16_t* code);
void flush_keyboard();
// Throws away the keys already waiting, without asking the host for more:
// those pressed before what is on the screen now was shown.
void drop_waiting_keys();
// Whether the key read_key returned last came from a key held down (its
// auto-repeat) rather than a fresh press. Only the complete edition asks.
bool last_key_repeated();
// The keys read from now on are typed text, or no longer: the host offers
// a keyboard where the device may have none, at a tap on `field` (empty:
// anywhere on the picture).
void read_typed_text(bool on, PixelRect field = {});

}  // namespace arkenta
