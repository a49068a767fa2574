#include "display/keyboard.h"

#include "pc/bios.h"
#include "pc/host.h"

namespace arkenta {

int key_ready() { return bios_key_waiting() ? 1 : 0; }

int read_key(uint16_t* code) {
  const BiosKey key = bios_read_key();
  // The keyboard service reports one byte of code; the high byte is 0.
  if (code != nullptr) *code = key.code & 0xFF;
  return key.extended ? 1 : 0;
}

bool last_key_repeated() { return bios_last_key_repeated(); }

void read_typed_text(bool on, PixelRect field) { host().read_text(on, field); }

void drop_waiting_keys() { bios_clear_keys(); }

void flush_keyboard() {
  uint16_t dropped = 0;
  while (key_ready()) read_key(&dropped);
}

}  // namespace arkenta
