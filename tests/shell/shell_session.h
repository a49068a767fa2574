// The shell's tests run on the scripted host: keys are handed over in steps,
// one step each time the program waits, and just before a step is handed
// over the shown page is recorded, so a test sees the screen exactly as the
// user would have seen it when pressing those keys.
#pragma once

#include <cstdint>
#include <vector>

#include "display/display_model.h"
#include "platform/adapter.h"
#include "platform/bios.h"
#include "platform/key_codes.h"
#include "platform/scripted_host.h"
#include "shell/menus.h"
#include "shell/program_entry.h"

namespace arkenta::shell_test {

inline BiosKey key(char c) { return char_key(c); }
inline BiosKey enter() { return KEY_ENTER; }
inline BiosKey esc() { return KEY_ESC; }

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
  s.pixels.assign(page, page + SCREEN_PIXELS);
  for (int i = 0; i < 16; ++i) s.palette[i] = adapter_palette(i);
  return s;
}

// The screen as start-up leaves it before the main loop (start-up's own
// step). Needs an installed host.
inline void show_start_up_frame() { show_start_up_screen(); }

// A scripted host installed for one test, recording the screen at every
// wait.
class ShellSession {
 public:
  ShellSession() {
    host_.on_wait([this] { waits.push_back(capture_screen()); });
  }
  ShellSession(const ShellSession&) = delete;
  ShellSession& operator=(const ShellSession&) = delete;

  void add_keys(const std::vector<BiosKey>& keys) {
    host_.keys_at_next_wait(keys);
  }
  void set_display_available(
      bool available,
      const char* reason = "cannot open a window: no display in this test") {
    host_.set_display_available(available, reason);
  }
  const std::vector<int>& modes() const { return host_.mode_changes(); }
  ScriptedHost& scripted() { return host_; }

  std::vector<Screen> waits;  // the screen at each wait

 private:
  ScriptedHost host_;
};

}  // namespace arkenta::shell_test
