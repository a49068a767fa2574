#include "platform/frame_changes.h"

#include <algorithm>
#include <cstring>

#include "platform/frame_scaler.h"

namespace arkenta {

namespace {

// The first and one past the last column at which two rows differ; false
// when they are the same.
bool row_change(const uint8_t* a, const uint8_t* b, int* first, int* end) {
  if (std::memcmp(a, b, SCREEN_WIDTH) == 0) return false;
  int lo = 0, hi = SCREEN_WIDTH;
  uint64_t wa, wb;
  // Eight pixels at a time from each end, then pixel by pixel.
  while (lo + 8 <= hi) {
    std::memcpy(&wa, a + lo, 8);
    std::memcpy(&wb, b + lo, 8);
    if (wa != wb) break;
    lo += 8;
  }
  while (a[lo] == b[lo]) ++lo;
  while (hi - 8 >= lo) {
    std::memcpy(&wa, a + hi - 8, 8);
    std::memcpy(&wb, b + hi - 8, 8);
    if (wa != wb) break;
    hi -= 8;
  }
  while (a[hi - 1] == b[hi - 1]) --hi;
  *first = lo;
  *end = hi;
  return true;
}

}  // namespace

void find_changed_rects(const uint8_t* before, const uint8_t* after,
                        std::vector<PixelRect>* rects) {
  rects->clear();
  bool open = false;
  int left = 0, right = 0, top = 0, bottom = 0;  // right, bottom exclusive
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    int first, end;
    if (!row_change(before + y * SCREEN_WIDTH, after + y * SCREEN_WIDTH, &first,
                    &end)) {
      continue;
    }
    if (open && y - bottom < CHANGE_GAP_ROWS && y - top < CHANGE_BAND_ROWS) {
      left = std::min(left, first);
      right = std::max(right, end);
    } else {
      if (open) rects->push_back({left, top, right - left, bottom - top});
      open = true;
      left = first;
      right = end;
      top = y;
    }
    bottom = y + 1;
  }
  if (open) rects->push_back({left, top, right - left, bottom - top});
}

}  // namespace arkenta
