// Taps (a mouse button, a finger, a pen) as the program reads them: the host
// hands each one to the reader installed here, which queues the keys the
// screen on view expects of it.
#pragma once

#include <cstddef>

#include "platform/key_codes.h"
#include "platform/pointer_input.h"

namespace arkenta {

// Reads every tap from now on (nullptr: taps do nothing).
void read_taps_with(PointerTapHandler reader);
// Keys waiting to be read.
size_t keys_waiting();
// Queues all n keys, or none when the keyboard buffer has no room for all.
bool queue_keys(const BiosKey* keys, size_t n);

}  // namespace arkenta
