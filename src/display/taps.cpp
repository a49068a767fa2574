#include "display/taps.h"

#include "platform/bios.h"

namespace arkenta {

void read_taps_with(PointerTapHandler reader) {
  set_pointer_tap_handler(reader);
}

size_t keys_waiting() { return bios_key_count(); }

bool queue_keys(const BiosKey* keys, size_t n) {
  return bios_push_keys(keys, n);
}

}  // namespace arkenta
