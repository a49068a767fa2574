// The display adapter stand-in: two pages of one colour index per pixel, the
// palette registers, the shown page, the mode and the frame clock.
#pragma once

#include <cstdint>

#include "pc/pixel_rect.h"
#include "pc/screen_size.h"

namespace arkenta {

// A page: 32,768 cells of 8 pixels, one byte (a colour index 0-15) per pixel.
// Pixel (x, y) of the visible image is byte y * SCREEN_WIDTH + x (the first
// SCREEN_PIXELS bytes are the visible image); the save area is the
// bytes from 28,000 * 8 = 224,000 on.
constexpr int ADAPTER_PAGE_BYTES = 262144;
constexpr int ADAPTER_MODE_GRAPHICS = 0x10;
constexpr int ADAPTER_MODE_TEXT = 0x03;
// The emulated display refreshes this often; the retrace wait paces on it.
constexpr int FRAME_HZ = 20;

// Mode set through the BIOS video service: 0x10 loads the default palette,
// shows page 0 and leaves the page memory as it is; 0x03 is text mode.
void adapter_set_mode(int mode);
int adapter_mode();

uint8_t* adapter_page(int page);  // page 0 or 1, ADAPTER_PAGE_BYTES bytes
// The same memory, for a caller that writes only inside `area` of the
// visible image (and reads anything): a present then compares the page with
// the frame before only where it was written.
uint8_t* adapter_page_for(int page, const PixelRect& area);

// The display start address: which page is shown.
void adapter_show_page(int page);
int adapter_shown_page();

// Palette register index (0-15) := 6-bit colour value.
void adapter_set_palette(int index, uint8_t value);
uint8_t adapter_palette(int index);
// The mode's default palette.
extern const uint8_t DEFAULT_PALETTE[16];

// Returns at the start of the next frame, never inside the frame it was
// called in. Presents first if the picture changed.
void adapter_wait_retrace();

// Presents the shown page through the host if it or the palette changed since
// the last present, with the rectangles that changed. Every waiting call does
// this.
void adapter_present_if_changed();

// Back to the state at program start: text mode, both pages colour 0, all
// palette registers 0, page 0 shown, nothing presented yet. install_host()
// does this (and resets the BIOS), so that each test starts afresh.
void adapter_reset();

}  // namespace arkenta
