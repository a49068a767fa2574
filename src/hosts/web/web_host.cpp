#include "hosts/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "pc/adapter.h"
#include "pc/bios.h"
#include "pc/screen_size.h"
#include "presentation/palette_rgba.h"

namespace arkenta {

namespace {

// clang-format off
EM_JS(void, js_set_mode, (int mode), {
  Module.arkentaPage.setMode(mode);
});

EM_JS(void, js_read_text, (int on, int x, int y, int w, int h), {
  Module.arkentaPage.readText(on !== 0, {x, y, w, h});
});

// The rectangle x, y, w, h of the picture changed; rgba holds the whole
// picture.
EM_JS(void, js_present, (const uint8_t* rgba, int x, int y, int w, int h), {
  Module.arkentaPage.present(HEAPU8.subarray(rgba, rgba + 640 * 350 * 4), x, y, w, h);
});

// Sleeps until the page wakes the program (a key) or, for ms >= 0, until
// the timer runs out. On the test clock the page learns the number of the
// wait the program stands still at.
EM_ASYNC_JS(void, js_sleep, (double ms, double test_wait), {
  await new Promise((resolve) => {
    let timer = null;
    Module.arkentaWake = () => {
      Module.arkentaWake = null;
      if (timer !== null) clearTimeout(timer);
      resolve();
    };
    if (ms >= 0) timer = setTimeout(Module.arkentaWake, ms);
    if (test_wait > 0) Module.arkentaPage.testClockStopped(test_wait);
  });
});
// clang-format on

}  // namespace

WebHost::WebHost(double test_calendar_seconds)
    : test_clock_(test_calendar_seconds >= 0),
      test_calendar_(test_clock_ ? static_cast<uint32_t>(test_calendar_seconds)
                                 : 0),
      start_ms_(emscripten_get_now()),
      rgba_(SCREEN_PIXELS * 4) {}

void WebHost::set_mode(int mode) { js_set_mode(mode); }

// The page keeps a text field of its own for it, which brings up a touch
// screen's keyboard.
void WebHost::read_text(bool on, PixelRect field) {
  js_read_text(on ? 1 : 0, field.x, field.y, field.w, field.h);
}

// Only the part that changed since the last present is converted and drawn
// again: the one rectangle around every change the frame brings, since each
// rectangle costs the browser a draw of its own. A new palette redraws the
// whole. The canvas takes bytes red, green, blue, alpha.
void WebHost::present(const PresentedFrame& frame) {
  PixelRect r = WHOLE_PICTURE;
  if (have_palette_ && std::memcmp(frame.palette, shown_palette_, 16) == 0) {
    if (frame.changes.empty()) return;
    int left = SCREEN_WIDTH, right = 0;
    for (const PixelRect& c : frame.changes) {
      left = std::min(left, c.x);
      right = std::max(right, c.x + c.w);
    }
    const PixelRect& first = frame.changes.front();
    const PixelRect& last = frame.changes.back();
    r = PixelRect{left, first.y, right - left, last.y + last.h - first.y};
  }
  uint8_t lookup[16][4];
  for (int i = 0; i < 16; ++i) {
    const Rgb rgb = rgb_of_palette_value(frame.palette[i]);
    lookup[i][0] = rgb.r;
    lookup[i][1] = rgb.g;
    lookup[i][2] = rgb.b;
    lookup[i][3] = 0xFF;
  }
  for (int y = r.y; y < r.y + r.h; ++y) {
    const uint8_t* in = frame.pixels + y * SCREEN_WIDTH + r.x;
    uint8_t* out = rgba_.data() + 4 * (y * SCREEN_WIDTH + r.x);
    for (int x = 0; x < r.w; ++x, out += 4) {
      std::memcpy(out, lookup[in[x] & 0x0F], 4);
    }
  }
  std::memcpy(shown_palette_, frame.palette, sizeof shown_palette_);
  have_palette_ = true;
  js_present(rgba_.data(), r.x, r.y, r.w, r.h);
}

double WebHost::now() {
  if (test_clock_) return test_now_;
  return (emscripten_get_now() - start_ms_) / 1000.0;
}

uint32_t WebHost::calendar_seconds() {
  if (test_clock_) return test_calendar_ + static_cast<uint32_t>(test_now_);
  return static_cast<uint32_t>(std::time(nullptr));
}

void WebHost::deliver_keys() {
  for (const Input& input : pending_keys_) {
    if (!input.is_pointer) {
      bios_push_key(input.key);
      continue;
    }
    pointer_event(input.event, input.at);
  }
  pending_keys_.clear();
}

void WebHost::pointer(PointerEvent event, int x, int y) {
  // The page can be asked anything: far outside stays far outside.
  const PointerTap at{static_cast<int16_t>(std::clamp(x, -30000, 30000)),
                      static_cast<int16_t>(std::clamp(y, -30000, 30000))};
  // However fast presses come, one waiting is all the program reads against
  // the screen as it stands (the rest would be passed over there anyway);
  // moves in a row are one move to the last point.
  for (const Input& input : pending_keys_) {
    if (event == PointerEvent::press && input.is_pointer &&
        input.event == PointerEvent::press)
      return;
  }
  if (event == PointerEvent::move && !pending_keys_.empty() &&
      pending_keys_.back().is_pointer &&
      pending_keys_.back().event == PointerEvent::move) {
    pending_keys_.back().at = at;
    return;
  }
  pending_keys_.push_back(Input{true, {}, event, at});
}

void WebHost::poll() {
  // On the test clock keys arrive only at waits, as a script's do.
  if (!test_clock_) deliver_keys();
}

void WebHost::wait(double deadline) {
  ++wait_count_;
  if (test_clock_) {
    for (;;) {
      if (!pending_keys_.empty()) {
        deliver_keys();
        return;
      }
      if (free_waits_ > 0 && std::isfinite(deadline)) {
        --free_waits_;
        test_now_ = std::max(test_now_, deadline);
        return;
      }
      js_sleep(-1, static_cast<double>(wait_count_));
    }
  }
  while (pending_keys_.empty()) {
    const double remaining_ms = (deadline - now()) * 1000.0;
    if (remaining_ms <= 0) break;
    // Rounded up: a timer that fires a little before the deadline would
    // make the program wait once more and the frame come late.
    js_sleep(std::isinf(remaining_ms) ? -1 : std::ceil(remaining_ms), 0);
  }
  deliver_keys();
}

DomKeyAction WebHost::key_down(const char* key, const char* code,
                               DomModifiers modifiers, bool repeat) {
  DomKeyDown r = map_dom_key_down(key, code, modifiers);
  if (r.action == DomKeyAction::queue ||
      r.action == DomKeyAction::queue_and_pass) {
    r.key.repeat = repeat;
    pending_keys_.push_back(Input{false, r.key, PointerEvent::press, {}});
  }
  return r.action;
}

}  // namespace arkenta
