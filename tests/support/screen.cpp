/*
 * Takes the shown page and its palette from the adapter: capture_screen copies the pixels, shown()
 * points into the page itself.
 */
#include "support/screen.h"

#include "pc/adapter.h"

namespace arkenta {

Screen capture_screen() {
  Screen s;
  s.shown_page = adapter_shown_page();
  const uint8_t* page = adapter_page(s.shown_page);
  s.pixels.assign(page, page + SCREEN_PIXELS);
  for (int i = 0; i < 16; ++i) s.palette[i] = adapter_palette(i);
  return s;
}

const uint8_t* shown() { return adapter_page(adapter_shown_page()); }

}  // namespace arkenta
