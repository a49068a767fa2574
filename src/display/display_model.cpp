#include "display/display_model.h"

#include <cstring>

#include "pc/adapter.h"
#include "pc/host.h"

namespace arkenta {

uint8_t current_colour = 0;
int16_t draw_page = 0;
int16_t source_page = 0;

namespace {

// Which 6-bit palette bit each bit of a 0-3 level drives: bit 0 the
// one-third-intensity signal, bit 1 the two-thirds-intensity signal.
struct LevelBits {
  uint8_t one_third;
  uint8_t two_thirds;
};
constexpr LevelBits RED_BITS = {0x20, 0x04};
constexpr LevelBits GREEN_BITS = {0x10, 0x02};
constexpr LevelBits BLUE_BITS = {0x08, 0x01};

uint8_t level_bits(int16_t level, LevelBits bits) {
  uint8_t value = 0;
  if (level & 1) value |= bits.one_third;
  if (level & 2) value |= bits.two_thirds;
  return value;
}

}  // namespace

uint8_t* page_pixels(int16_t page) { return adapter_page(page); }

uint8_t* page_pixels_within(int16_t page, int left, int top, int right,
                            int bottom) {
  return adapter_page_for(page,
                          {left, top, right - left + 1, bottom - top + 1});
}

bool display_available() { return host().display_available(); }

std::vector<std::string> system_ui_languages() {
  Host* h = installed_host();
  return h == nullptr ? std::vector<std::string>() : h->ui_languages();
}

const char* display_unavailable_reason() {
  return host().display_unavailable_reason();
}

bool graphics_mode_on() { return adapter_mode() == ADAPTER_MODE_GRAPHICS; }

void set_graphics_mode(int16_t on) {
  if (on == 0) {
    adapter_set_mode(ADAPTER_MODE_TEXT);
    return;
  }
  adapter_set_mode(ADAPTER_MODE_GRAPHICS);
  // The mode set leaves the page memory as it was: both pages start at
  // colour 0 only because they are cleared here, page 0 first, whichever
  // page was being drawn on.
  draw_page = 0;
  clear_draw_page();
  draw_page = 1;
  clear_draw_page();
  draw_page = 0;
  current_colour = 15;
}

void clear_draw_page() {
  std::memset(page_pixels(draw_page), 0, ADAPTER_PAGE_BYTES);
}

void select_pages(int16_t source, int16_t draw) {
  source_page = source == 1 ? 1 : 0;
  draw_page = draw == 1 ? 1 : 0;
}

void show_page(int16_t page) { adapter_show_page(page == 1 ? 1 : 0); }

void wait_vertical_retrace() { adapter_wait_retrace(); }

uint8_t palette_value(int16_t red, int16_t green, int16_t blue) {
  return level_bits(red, RED_BITS) | level_bits(green, GREEN_BITS) |
         level_bits(blue, BLUE_BITS);
}

void set_palette_entry(int16_t index, int16_t red, int16_t green,
                       int16_t blue) {
  adapter_set_palette(index & 0x0F, palette_value(red, green, blue));
}

void set_colour(int16_t colour) {
  current_colour = static_cast<uint8_t>(colour & 0x0F);
}

}  // namespace arkenta
