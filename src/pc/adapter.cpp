#include "pc/adapter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "pc/frame_changes.h"
#include "pc/host.h"

namespace arkenta {

namespace {

uint8_t pages[2][ADAPTER_PAGE_BYTES];
uint8_t palette[16];
int shown_page = 0;
int mode = ADAPTER_MODE_TEXT;

// What was last presented, so that a wait presents only when the picture
// changed: the one copy of the frame, which the host shows (PresentedFrame).
uint8_t presented_pixels[SCREEN_PIXELS];
uint8_t presented_palette[16];
bool presented_valid = false;
std::vector<PixelRect> presented_changes;
// Whether the picture may have changed since the last check. Page memory is
// reached only through adapter_page(), so a check after no call to it for
// the shown page, and no change of the shown page or the palette, has
// nothing to compare: the quiz polls for a key right after each present,
// having drawn only on the hidden page since.
bool page_touched[2] = {true, true};
bool view_changed = true;
// Where each page may differ from presented_pixels: a page written only
// through adapter_page_for() is compared only there.
PixelRect may_differ[2] = {WHOLE_PICTURE, WHOLE_PICTURE};

// The smallest rectangle holding both.
PixelRect bounding(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.w, b.x + b.w);
  const int bottom = std::max(a.y + a.h, b.y + b.h);
  return {left, top, right - left, bottom - top};
}

PixelRect on_picture(const PixelRect& r) {
  const int left = std::max(r.x, 0), top = std::max(r.y, 0);
  const int right = std::min(r.x + r.w, SCREEN_WIDTH);
  const int bottom = std::min(r.y + r.h, SCREEN_HEIGHT);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

// Nothing presented yet, or the presented frame no longer counts.
void forget_presented() {
  presented_valid = false;
  may_differ[0] = may_differ[1] = WHOLE_PICTURE;
}

}  // namespace

const uint8_t DEFAULT_PALETTE[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
                                     0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B,
                                     0x3C, 0x3D, 0x3E, 0x3F};

void adapter_reset() {
  std::memset(pages, 0, sizeof pages);
  std::memset(palette, 0, sizeof palette);
  shown_page = 0;
  mode = ADAPTER_MODE_TEXT;
  forget_presented();
  // Room for the most rectangles a change can have (one a row), so that
  // presenting never allocates.
  presented_changes.reserve(SCREEN_HEIGHT);
}

void adapter_set_mode(int new_mode) {
  mode = new_mode;
  if (mode == ADAPTER_MODE_GRAPHICS) {
    std::memcpy(palette, DEFAULT_PALETTE, sizeof palette);
    shown_page = 0;
  }
  forget_presented();
  host().set_mode(mode);
}

int adapter_mode() { return mode; }

uint8_t* adapter_page(int page) {
  page_touched[page & 1] = true;
  may_differ[page & 1] = WHOLE_PICTURE;
  return pages[page & 1];
}

uint8_t* adapter_page_for(int page, const PixelRect& area) {
  page_touched[page & 1] = true;
  may_differ[page & 1] = bounding(may_differ[page & 1], on_picture(area));
  return pages[page & 1];
}

void adapter_show_page(int page) {
  view_changed = true;
  shown_page = page & 1;
}

int adapter_shown_page() { return shown_page; }

void adapter_set_palette(int index, uint8_t value) {
  view_changed = true;
  palette[index & 15] = value & 0x3F;
}

uint8_t adapter_palette(int index) { return palette[index & 15]; }

void adapter_present_if_changed() {
  if (mode != ADAPTER_MODE_GRAPHICS) return;
  if (presented_valid && !view_changed && !page_touched[shown_page]) return;
  view_changed = false;
  page_touched[shown_page] = false;
  const uint8_t* pixels = pages[shown_page];
  const int hidden_page = 1 - shown_page;
  // The shown page equals the presented frame outside may_differ, and so
  // does the hidden page outside its own. Once the changes found are copied,
  // the presented frame is the shown page; the hidden page may then differ
  // from it where it did before, and where the frame just changed.
  const PixelRect compared = may_differ[shown_page];
  may_differ[shown_page] = {};
  if (presented_valid) {
    // Found once here, for the host too: a window redraws only these.
    find_changed_rects(presented_pixels, pixels, compared, &presented_changes);
    if (presented_changes.empty() &&
        std::memcmp(presented_palette, palette, sizeof palette) == 0) {
      return;
    }
    for (const PixelRect& r : presented_changes) {
      for (int y = r.y; y < r.y + r.h; ++y) {
        const int at = y * SCREEN_WIDTH + r.x;
        std::memcpy(presented_pixels + at, pixels + at, r.w);
      }
      may_differ[hidden_page] = bounding(may_differ[hidden_page], r);
    }
  } else {
    std::memcpy(presented_pixels, pixels, SCREEN_PIXELS);
    presented_changes.assign(1, WHOLE_PICTURE);
    may_differ[hidden_page] = WHOLE_PICTURE;
  }
  std::memcpy(presented_palette, palette, sizeof palette);
  presented_valid = true;
  host().present({presented_pixels, presented_palette, presented_changes});
}

void adapter_wait_retrace() {
  adapter_present_if_changed();
  // Returns once the clock has entered a later frame than the one it is in
  // now. The small bias keeps a time that lies exactly on a boundary (as
  // virtual time does) in the frame that starts there.
  const auto frame_of = [](double t) {
    return static_cast<int64_t>(std::floor(t * FRAME_HZ + 1e-6));
  };
  const int64_t frame = frame_of(host().now());
  const double next = static_cast<double>(frame + 1) / FRAME_HZ;
  while (frame_of(host().now()) <= frame) host().wait(next);
}

}  // namespace arkenta
