// A tiny stand-in host with virtual time, and helpers that look at pages.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "display/display_model.h"
#include "platform/adapter.h"
#include "platform/bios.h"
#include "platform/host.h"

namespace arkenta::display_test {

class FakeHost : public Host {
 public:
  bool display_available() override { return true; }
  const char* display_unavailable_reason() override { return ""; }
  void set_mode(int mode) override { modes.push_back(mode); }
  void present(const uint8_t*, const uint8_t*) override { ++presents; }
  double now() override { return time; }
  // Time jumps to the deadline; keys held back for a wait arrive now.
  void wait(double deadline) override {
    ++waits;
    if (!keys_on_wait.empty()) {
      for (const BiosKey& key : keys_on_wait) bios_push_key(key);
      keys_on_wait.clear();
      return;
    }
    if (std::isinf(deadline)) {
      ADD_FAILURE() << "waited for a key that will never come";
      bios_push_key({false, 0});
      return;
    }
    time = std::max(time, deadline);
  }
  void poll() override {}
  uint32_t calendar_seconds() override { return 0; }

  double time = 0;
  int waits = 0;
  int presents = 0;
  std::vector<int> modes;
  std::vector<BiosKey> keys_on_wait;
};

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
    install_host(&host_);
    bios_clear_keys();
    source_page = 0;
    set_graphics_mode(1);
    set_colour(5);
  }
  void TearDown() override { install_host(nullptr); }

  // Drawing on page 0 left page 1 and both save areas alone.
  void expect_only_visible_page0_changed() {
    EXPECT_TRUE(all_zero(1, 0, ADAPTER_PAGE_BYTES)) << "page 1 changed";
    EXPECT_TRUE(all_zero(0, ADAPTER_VISIBLE_BYTES, ADAPTER_PAGE_BYTES))
        << "save area of page 0 changed";
  }

  FakeHost host_;
};

}  // namespace arkenta::display_test
