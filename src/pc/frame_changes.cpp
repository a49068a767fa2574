#include "pc/frame_changes.h"

#include <algorithm>
#include <cstring>

#include "base/prefetch.h"
#include "pc/screen_size.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace arkenta {

namespace {

// Rows this far ahead are fetched while one is compared.
constexpr int PREFETCH_ROWS = 4;

// The first column in [lo, hi) at which two rows differ, or hi. Words of
// eight pixels are compared, and a differing word's lowest differing byte
// found from its lowest set bit (pixels are in memory order: little-endian).
int first_difference(const uint8_t* a, const uint8_t* b, int lo, int hi) {
  uint64_t wa, wb;
#if defined(__SSE2__)
  for (; lo + 16 <= hi; lo += 16) {
    const __m128i same = _mm_cmpeq_epi8(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + lo)),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + lo)));
    const unsigned differ =
        ~static_cast<unsigned>(_mm_movemask_epi8(same)) & 0xFFFFu;
    if (differ != 0) return lo + __builtin_ctz(differ);
  }
#endif
  for (; lo + 8 <= hi; lo += 8) {
    std::memcpy(&wa, a + lo, 8);
    std::memcpy(&wb, b + lo, 8);
    if (wa != wb) return lo + __builtin_ctzll(wa ^ wb) / 8;
  }
  while (lo < hi && a[lo] == b[lo]) ++lo;
  return lo;
}

// One past the last column in [lo, hi) at which two rows differ, or lo.
int end_of_difference(const uint8_t* a, const uint8_t* b, int lo, int hi) {
  uint64_t wa, wb;
#if defined(__SSE2__)
  for (; hi - 16 >= lo; hi -= 16) {
    const __m128i same = _mm_cmpeq_epi8(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + hi - 16)),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + hi - 16)));
    const unsigned differ =
        ~static_cast<unsigned>(_mm_movemask_epi8(same)) & 0xFFFFu;
    if (differ != 0) return hi - 16 + 32 - __builtin_clz(differ);
  }
#endif
  for (; hi - 8 >= lo; hi -= 8) {
    std::memcpy(&wa, a + hi - 8, 8);
    std::memcpy(&wb, b + hi - 8, 8);
    if (wa != wb) return hi - 8 + 8 - __builtin_clzll(wa ^ wb) / 8;
  }
  while (hi > lo && a[hi - 1] == b[hi - 1]) --hi;
  return hi;
}

// The first and one past the last column in [lo, hi) at which two rows
// differ; false when they are the same there.
bool row_change(const uint8_t* a, const uint8_t* b, int lo, int hi, int* first,
                int* end) {
  *first = first_difference(a, b, lo, hi);
  if (*first == hi) return false;
  *end = end_of_difference(a, b, *first, hi);
  return true;
}

}  // namespace

void find_changed_rects(const uint8_t* before, const uint8_t* after,
                        std::vector<PixelRect>* rects) {
  find_changed_rects(before, after, WHOLE_PICTURE, rects);
}

void find_changed_rects(const uint8_t* before, const uint8_t* after,
                        const PixelRect& area, std::vector<PixelRect>* rects) {
  rects->clear();
  bool open = false;
  int left = 0, right = 0, top = 0, bottom = 0;  // right, bottom exclusive
  const int lo = std::max(area.x, 0);
  const int hi = std::min(area.x + area.w, SCREEN_WIDTH);
  const int last_row = std::min(area.y + area.h, SCREEN_HEIGHT);
  for (int y = std::max(area.y, 0); lo < hi && y < last_row; ++y) {
    if (y + PREFETCH_ROWS < last_row) {
      const int at = (y + PREFETCH_ROWS) * SCREEN_WIDTH + lo;
      prefetch_for_reading(before + at, hi - lo);
      prefetch_for_reading(after + at, hi - lo);
    }
    int first, end;
    if (!row_change(before + y * SCREEN_WIDTH, after + y * SCREEN_WIDTH, lo, hi,
                    &first, &end)) {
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
