#include "presentation/frame_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/prefetch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace arkenta {

namespace {

// Taps for one axis: source size n, integer factor k, output size m. The
// picture is first k times as large (nearest), then sampled linearly at the
// output pixel centres.
void make_taps(int n, int k, int m, std::vector<int16_t>* s0,
               std::vector<int16_t>* s1, std::vector<uint16_t>* f) {
  const int upscaled = n * k;
  s0->resize(m);
  s1->resize(m);
  f->resize(m);
  for (int i = 0; i < m; ++i) {
    const double u = (i + 0.5) * upscaled / m - 0.5;
    int i0 = static_cast<int>(std::floor(u));
    double frac = u - i0;
    if (i0 < 0) {
      i0 = 0;
      frac = 0;
    }
    const int i1 = std::min(i0 + 1, upscaled - 1);
    (*s0)[i] = static_cast<int16_t>(std::min(i0, upscaled - 1) / k);
    (*s1)[i] = static_cast<int16_t>(i1 / k);
    // Inside one upscaled block both taps are the same pixel: crisp.
    (*f)[i] = (*s0)[i] == (*s1)[i]
                  ? 0
                  : static_cast<uint16_t>(std::lround(frac * 256));
    if ((*f)[i] == 256) (*s0)[i] = (*s1)[i], (*f)[i] = 0;
  }
}

// Both colours weighted, two channels at a time.
inline uint32_t blend(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t g = 256 - f;
  const uint32_t rb =
      (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
  const uint32_t ag =
      ((((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f)) &
      0xFF00FF00u;
  return rb | ag;
}

void blend_rows(const uint32_t* a, const uint32_t* b, uint32_t f, int n,
                uint32_t* out) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i wa = _mm_set1_epi16(static_cast<int16_t>(256 - f));
  const __m128i wb = _mm_set1_epi16(static_cast<int16_t>(f));
  const __m128i zero = _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i lo = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(va, zero), wa),
                      _mm_mullo_epi16(_mm_unpacklo_epi8(vb, zero), wb)),
        8);
    const __m128i hi = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(va, zero), wa),
                      _mm_mullo_epi16(_mm_unpackhi_epi8(vb, zero), wb)),
        8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) out[i] = blend(a[i], b[i], f);
}

// Rows this far ahead are fetched while one is written: the window image
// was last read by the display.
constexpr int PREFETCH_ROWS = 3;

// Whole-number factor k across: each picture pixel k times, no blending.
// Output column c of the row is picture column c / k; out starts at column
// first.
void replicate_row(const uint32_t* src, int k, int first, int count,
                   uint32_t* out) {
  int c = first;
  const int end = first + count;
  if (k == 1) {
    std::memcpy(out, src + c, static_cast<size_t>(count) * 4);
    return;
  }
#if defined(__SSE2__)
  // Up to the first whole block, then four picture pixels at a time.
  while (c < end && c % k != 0) *out++ = src[c++ / k];
  if (k == 2) {
    for (; c + 8 <= end; c += 8, out += 8) {
      const __m128i v =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + c / 2));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                       _mm_unpacklo_epi32(v, v));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4),
                       _mm_unpackhi_epi32(v, v));
    }
  } else if (k == 3) {
    for (; c + 12 <= end; c += 12, out += 12) {
      const __m128i v =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + c / 3));
      // 0 0 0 1 | 1 1 2 2 | 2 3 3 3
      auto* o = reinterpret_cast<__m128i*>(out);
      _mm_storeu_si128(o, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 0, 0)));
      _mm_storeu_si128(o + 1, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 1, 1)));
      _mm_storeu_si128(o + 2, _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 2)));
    }
  } else if (k == 4) {
    for (; c + 16 <= end; c += 16, out += 16) {
      const __m128i v =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + c / 4));
      auto* o = reinterpret_cast<__m128i*>(out);
      _mm_storeu_si128(o, _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 0, 0, 0)));
      _mm_storeu_si128(o + 1, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 1, 1, 1)));
      _mm_storeu_si128(o + 2, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 2, 2)));
      _mm_storeu_si128(o + 3, _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 3)));
    }
  }
#endif
  while (c < end) {
    const uint32_t v = src[c / k];
    const int n = std::min(k - c % k, end - c);
    for (int j = 0; j < n; ++j) *out++ = v;
    c += n;
  }
}

// The output indices [*lo, *hi) of an axis of size m that read any source
// index in [first, end). An output index reads s0, and s1 (one further) when
// its weight is not 0; both only grow with the index, so the span is found
// by two binary searches.
void reading_span(const std::vector<int16_t>& s0,
                  const std::vector<int16_t>& s1,
                  const std::vector<uint16_t>& f, int m, int first, int end,
                  int* lo, int* hi) {
  int a = 0, b = m;  // the first index whose last tap is at least first
  while (a < b) {
    const int mid = (a + b) / 2;
    if ((f[mid] != 0 ? s1[mid] : s0[mid]) >= first) {
      b = mid;
    } else {
      a = mid + 1;
    }
  }
  *lo = a;
  b = m;  // the first index whose first tap is at least end
  while (a < b) {
    const int mid = (a + b) / 2;
    if (s0[mid] >= end) {
      b = mid;
    } else {
      a = mid + 1;
    }
  }
  *hi = a;
}

// The picture columns a part reads at a whole factor across: the first, and
// how many.
int first_column_read(const ScalePlan& plan, const PixelRect& part) {
  return part.x / plan.scale_x;
}
int columns_read(const ScalePlan& plan, const PixelRect& part) {
  return (part.x + part.w - 1) / plan.scale_x + 1 -
         first_column_read(plan, part);
}

// A whole-number factor across: replicating a pixel and blending two rows
// commute, so a blended row is blended at the picture's width (1/k of the
// work) and replicated straight into the output, and an unblended row is
// replicated with no copy between. row(y) gives picture row y in 32-bit
// colours from the first picture column the part reads on.
template <class Row>
void replicate_rows(const ScalePlan& plan, const PixelRect& part, Row row,
                    uint32_t* out, int pitch, uint32_t* blended) {
  const int k = plan.scale_x;
  const int count = columns_read(plan, part);
  // Output columns of the first picture column read that lie before the part.
  const int skip = part.x - first_column_read(plan, part) * k;
  for (int y = part.y; y < part.y + part.h; ++y) {
    uint32_t* dst = out + static_cast<size_t>(y) * pitch + part.x;
    if (y + PREFETCH_ROWS < part.y + part.h) {
      prefetch_for_writing(dst + static_cast<size_t>(PREFETCH_ROWS) * pitch,
                           static_cast<size_t>(part.w) * 4);
    }
    const uint32_t* a = row(plan.y0[y]);
    if (plan.fy[y] == 0) {
      replicate_row(a, k, skip, part.w, dst);
    } else {
      // Fetching b may reuse a slot of row(): a stays, since b is a's
      // successor.
      const uint32_t* b = row(plan.y1[y]);
      blend_rows(a, b, plan.fy[y], count, blended);
      replicate_row(blended, k, skip, part.w, dst);
    }
  }
}

// Any other factor: two picture rows scaled across at a time, the ones the
// current output row blends; output rows go down in order, so each picture
// row is scaled across once and little memory is touched.
void scale_rows_blended(const uint32_t* picture, const ScalePlan& plan,
                        const PixelRect& part, uint32_t* out, int pitch,
                        std::vector<uint32_t>* scratch) {
  const int w = part.w;
  scratch->resize(static_cast<size_t>(w) * 2);
  int held[2] = {-1, -1};
  const auto across = [&](int y) -> const uint32_t* {
    for (int k = 0; k < 2; ++k) {
      if (held[k] == y) return scratch->data() + static_cast<size_t>(k) * w;
    }
    // Replace the row the output has gone past (the lower number).
    const int k = held[0] < held[1] ? 0 : 1;
    held[k] = y;
    uint32_t* row = scratch->data() + static_cast<size_t>(k) * w;
    const uint32_t* src = picture + y * SCREEN_WIDTH;
    for (int i = 0; i < w; ++i) {
      const int x = part.x + i;
      const uint32_t a = src[plan.x0[x]];
      row[i] = plan.fx[x] == 0 ? a : blend(a, src[plan.x1[x]], plan.fx[x]);
    }
    return row;
  };
  for (int y = part.y; y < part.y + part.h; ++y) {
    uint32_t* dst = out + static_cast<size_t>(y) * pitch + part.x;
    const uint32_t* a = across(plan.y0[y]);
    if (plan.fy[y] == 0) {
      std::memcpy(dst, a, static_cast<size_t>(w) * 4);
    } else {
      // Fetching b may reuse a slot: a stays, since b is a's successor.
      const uint32_t* b = across(plan.y1[y]);
      blend_rows(a, b, plan.fy[y], w, dst);
    }
  }
}

}  // namespace

ScalePlan make_scale_plan(int width, int height) {
  ScalePlan plan;
  plan.width = std::max(width, 1);
  plan.height = std::max(height, 1);
  plan.scale_x = std::max(1, plan.width / SCREEN_WIDTH);
  plan.scale_y = std::max(1, plan.height / SCREEN_HEIGHT);
  make_taps(SCREEN_WIDTH, plan.scale_x, plan.width, &plan.x0, &plan.x1,
            &plan.fx);
  make_taps(SCREEN_HEIGHT, plan.scale_y, plan.height, &plan.y0, &plan.y1,
            &plan.fy);
  plan.whole_x = plan.width == SCREEN_WIDTH * plan.scale_x;
  plan.whole_y = plan.height == SCREEN_HEIGHT * plan.scale_y;
  return plan;
}

PixelRect scaled_rect(const ScalePlan& plan, const PixelRect& source) {
  if (source.empty()) return {};
  int x_lo, x_hi, y_lo, y_hi;
  reading_span(plan.x0, plan.x1, plan.fx, plan.width, source.x,
               source.x + source.w, &x_lo, &x_hi);
  reading_span(plan.y0, plan.y1, plan.fy, plan.height, source.y,
               source.y + source.h, &y_lo, &y_hi);
  if (x_hi <= x_lo || y_hi <= y_lo) return {};
  return {x_lo, y_lo, x_hi - x_lo, y_hi - y_lo};
}

void scale_picture(const uint32_t* picture, const ScalePlan& plan,
                   uint32_t* out, int pitch, std::vector<uint32_t>* scratch) {
  scale_picture_part(picture, plan, {0, 0, plan.width, plan.height}, out, pitch,
                     scratch);
}

void scale_picture_part(const uint32_t* picture, const ScalePlan& plan,
                        const PixelRect& part, uint32_t* out, int pitch,
                        std::vector<uint32_t>* scratch) {
  if (part.empty()) return;
  if (plan.whole_x) {
    const int first = first_column_read(plan, part);
    scratch->resize(static_cast<size_t>(columns_read(plan, part)));
    replicate_rows(
        plan, part, [&](int y) { return picture + y * SCREEN_WIDTH + first; },
        out, pitch, scratch->data());
  } else {
    scale_rows_blended(picture, plan, part, out, pitch, scratch);
  }
}

void scale_indexed_part(const uint8_t* pixels, const PaletteLookup& lookup,
                        const ScalePlan& plan, const PixelRect& part,
                        uint32_t* out, int pitch,
                        std::vector<uint32_t>* scratch) {
  if (part.empty()) return;
  const int first = first_column_read(plan, part);
  const int count = columns_read(plan, part);
  // Two picture rows converted at a time, the ones the current output row
  // blends (as the rows go down, each is converted once), and the blend.
  scratch->resize(static_cast<size_t>(count) * 3);
  uint32_t* const rows[2] = {scratch->data(), scratch->data() + count};
  int held[2] = {-1, -1};
  const auto converted = [&](int y) -> const uint32_t* {
    for (int i = 0; i < 2; ++i) {
      if (held[i] == y) return rows[i];
    }
    const int i = held[0] < held[1] ? 0 : 1;  // the row gone past
    held[i] = y;
    palette_to_rgba_row(pixels + y * SCREEN_WIDTH + first, lookup, rows[i],
                        count);
    return rows[i];
  };
  replicate_rows(plan, part, converted, out, pitch,
                 scratch->data() + 2 * count);
}

}  // namespace arkenta
