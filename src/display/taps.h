// Taps (a mouse button, a finger, a pen) as the program reads them: the host
// hands each one to the reader installed here, which queues the keys the
// screen on view expects of it. Where the program asks for them, drags too.
#pragma once

#include <cstddef>

#include "pc/key_codes.h"
#include "pc/pointer_input.h"

namespace arkenta {

// Reads every tap from now on (nullptr: taps do nothing).
void read_taps_with(PointerTapHandler reader);
// While on, a press may become a drag (and is then no tap); off, every
// press is a tap at once.
void read_drags(bool on);
// The drags' movement since the last call, in picture pixels.
PointerDrag take_drag();
// Keys waiting to be read.
size_t keys_waiting();
// Queues all n keys, or none when the keyboard buffer has no room for all.
bool queue_keys(const BiosKey* keys, size_t n);

}  // namespace arkenta
