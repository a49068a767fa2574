// The display model every drawing operation works on: the graphics mode, two
// pages with their save areas, the current colour, the page drawn on and the
// page read from, the palette and the retrace wait.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/screen_size.h"

namespace arkenta {

constexpr int BYTES_PER_ROW = 80;
constexpr int PAGE_CELLS = 32768;
constexpr int SAVE_AREA_START = 28000;
constexpr int SAVE_AREA_CELLS = PAGE_CELLS - SAVE_AREA_START;

extern uint8_t current_colour;  // 0-15
extern int16_t draw_page;       // 0 or 1
extern int16_t source_page;     // 0 or 1

void set_graphics_mode(int16_t on);
void clear_draw_page();
void select_pages(int16_t source, int16_t draw);
void show_page(int16_t page);
void wait_vertical_retrace();
void set_palette_entry(int16_t index, int16_t red, int16_t green, int16_t blue);
// The 6-bit colour value set_palette_entry stores for these levels.
uint8_t palette_value(int16_t red, int16_t green, int16_t blue);
void set_colour(int16_t colour);

// Whether a display can be used at all (asked once, at start-up), and if
// not, one line saying why ("cannot open a window: ...").
bool display_available();
const char* display_unavailable_reason();
// The languages the system's user reads, best first, where the system keeps
// such a list (Host::ui_languages); none without a host.
std::vector<std::string> system_ui_languages();
// Whether graphics mode is on (else the screen is in text mode).
bool graphics_mode_on();

// Pixel bytes of a page (one colour index per pixel, y * SCREEN_WIDTH + x).
uint8_t* page_pixels(int16_t page);
// The same, for a caller that writes only from (left, top) to (right,
// bottom) inclusive: a present then compares only where pages were drawn.
uint8_t* page_pixels_within(int16_t page, int left, int top, int right,
                            int bottom);

}  // namespace arkenta
