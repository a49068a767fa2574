/*
 * Forwards tap, drag and key-queue requests straight to the pointer and keyboard services, keeping
 * no state; callers get those services' results unchanged.
 */
#include "display/taps.h"

#include "pc/bios.h"

namespace arkenta {

void read_taps_with(PointerTapHandler reader) {
  set_pointer_tap_handler(reader);
}

void read_drags(bool on) { set_pointer_drags_allowed(on); }

PointerDrag take_drag() { return take_pointer_drag(); }

size_t keys_waiting() { return bios_key_count(); }

bool queue_keys(const BiosKey* keys, size_t n) {
  return bios_push_keys(keys, n);
}

}  // namespace arkenta
