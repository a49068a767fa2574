// Graphics mode on the scripted host, and helpers that look at pages.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "display/display_model.h"
#include "hosts/scripted_host.h"
#include "pc/adapter.h"
#include "pc/bios.h"
#include "pc/host.h"

namespace arkenta::display_test {

using Pixel = std::pair<int, int>;  // x, y

inline std::vector<uint8_t> snapshot(int page) {
  const uint8_t* p = page_pixels(static_cast<int16_t>(page));
  return std::vector<uint8_t>(p, p + ADAPTER_PAGE_BYTES);
}

inline void fill_page(int page, uint8_t value) {
  uint8_t* p = page_pixels(static_cast<int16_t>(page));
  std::fill(p, p + ADAPTER_PAGE_BYTES, value);
}

// A different colour at nearly every pixel, save area included.
inline void pattern_page(int page, int seed) {
  uint8_t* p = page_pixels(static_cast<int16_t>(page));
  for (int i = 0; i < ADAPTER_PAGE_BYTES; ++i) {
    p[i] = static_cast<uint8_t>((i * 7 + i / 640 * 3 + seed) & 15);
  }
}

// The visible pixels of a page that are not colour 0, sorted by (x, y).
inline std::vector<Pixel> lit(int page = 0) {
  const uint8_t* p = page_pixels(static_cast<int16_t>(page));
  std::vector<Pixel> out;
  for (int x = 0; x < SCREEN_WIDTH; ++x) {
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      if (p[y * SCREEN_WIDTH + x] != 0) out.push_back({x, y});
    }
  }
  return out;
}

inline std::vector<Pixel> sorted(std::vector<Pixel> pixels) {
  std::sort(pixels.begin(), pixels.end());
  return pixels;
}

inline std::vector<Pixel> box(int x0, int y0, int x1, int y1) {
  std::vector<Pixel> out;
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) out.push_back({x, y});
  }
  return out;
}

inline bool all_zero(int page, int from, int to) {
  const uint8_t* p = page_pixels(static_cast<int16_t>(page));
  return std::all_of(p + from, p + to, [](uint8_t b) { return b == 0; });
}

// Graphics mode on a fake host: both pages cleared, drawing on page 0.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source_page = 0;
    set_graphics_mode(1);
    set_colour(5);
  }

  // Drawing on page 0 left page 1 and both save areas alone.
  void expect_only_visible_page0_changed() {
    EXPECT_TRUE(all_zero(1, 0, ADAPTER_PAGE_BYTES)) << "page 1 changed";
    EXPECT_TRUE(all_zero(0, SCREEN_PIXELS, ADAPTER_PAGE_BYTES))
        << "save area of page 0 changed";
  }

  ScriptedHost host_;
};

}  // namespace arkenta::display_test
