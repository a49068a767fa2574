// A host for the shell's tests: no window, virtual time, and keys handed over
// in batches, one batch each time the program waits for a key. Just before a
// batch is handed over, the shown page is recorded, so a test sees the screen
// exactly as the user would have seen it when pressing those keys.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/adapter.h"
#include "platform/bios.h"
#include "platform/host.h"

namespace arkenta::shell_test {

inline BiosKey key(char c) {
  return {false, static_cast<uint16_t>(static_cast<unsigned char>(c))};
}
inline BiosKey extended_key(uint16_t code) { return {true, code}; }

constexpr uint16_t ENTER = 13;
constexpr uint16_t ESC = 27;
constexpr uint16_t HOME = 71;
constexpr uint16_t UP = 72;
constexpr uint16_t PGUP = 73;
constexpr uint16_t LEFT = 75;
constexpr uint16_t RIGHT = 77;
constexpr uint16_t END = 79;
constexpr uint16_t DOWN = 80;
constexpr uint16_t PGDN = 81;
constexpr uint16_t F1 = 59;

inline BiosKey enter() { return {false, ENTER}; }
inline BiosKey esc() { return {false, ESC}; }

// The script ran out while the program was still waiting for a key.
struct ScriptEnded : std::runtime_error {
  ScriptEnded()
      : std::runtime_error(
            "the program waited for a key after the last scripted key") {}
};

// The visible image of the shown page and the palette at one moment.
struct Screen {
  std::vector<uint8_t> pixels;  // 640 x 350 colour indices
  uint8_t palette[16];
  int shown_page;

  uint8_t at(int x, int y) const { return pixels[y * 640 + x]; }
};

inline Screen capture_screen() {
  Screen s;
  s.shown_page = adapter_shown_page();
  const uint8_t* page = adapter_page(s.shown_page);
  s.pixels.assign(page, page + ADAPTER_VISIBLE_BYTES);
  for (int i = 0; i < 16; ++i) s.palette[i] = adapter_palette(i);
  return s;
}

class ShellTestHost : public Host {
 public:
  bool display = true;
  std::deque<std::vector<BiosKey>> script;
  std::vector<Screen> waits;  // the screen at each wait for a key
  std::vector<int> modes;     // every mode the adapter was switched to
  double time = 0;

  void add_keys(std::vector<BiosKey> keys) {
    script.push_back(std::move(keys));
  }

  bool display_available() override { return display; }
  const char* display_unavailable_reason() override {
    return "no display in this test";
  }
  void set_mode(int mode) override { modes.push_back(mode); }
  void present(const uint8_t*, const uint8_t*) override {}
  double now() override { return time; }
  void wait(double deadline) override {
    if (!std::isinf(deadline)) {
      if (deadline > time) time = deadline;
      return;
    }
    waits.push_back(capture_screen());
    if (script.empty()) throw ScriptEnded();
    for (const BiosKey& k : script.front()) bios_push_key(k);
    script.pop_front();
  }
  void poll() override {}
  uint32_t calendar_seconds() override { return 0x12345678u; }
};

// Installs a fresh host for one test and takes it out again afterwards.
class HostInstallation {
 public:
  HostInstallation() {
    bios_clear_keys();
    install_host(&host_);
  }
  ~HostInstallation() {
    bios_clear_keys();
    install_host(nullptr);
  }
  ShellTestHost& host() { return host_; }

 private:
  ShellTestHost host_;
};

}  // namespace arkenta::shell_test
