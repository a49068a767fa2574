/*
 * Resizes the 640 x 350 picture in two passes that share a precomputed plan. make_scale_plan()
 * works out which source pixels each output column and row draws on, and their weights;
 * scale_picture() then stretches the source rows to the output width into scratch and mixes those
 * rows downwards into the output. The plan depends on the output size alone, so one plan serves
 * picture after picture until that size changes.
 */
#include "platform/frame_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
    // Pixel centres lie at half steps, hence the two halves. With n = 640, k = 1 and m = 960,
    // output 1 falls at 1.5 * 640 / 960 - 0.5 = 0.5, half way between source pixels 0 and 1;
    // output 0 falls at about -0.17 and is held at pixel 0.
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
    // Rounding can lift the weight to 256, which is all of the second pixel; storing that pixel as
    // the first keeps weight 0 as the one sign of a plain copy.
    if ((*f)[i] == 256) (*s0)[i] = (*s1)[i], (*f)[i] = 0;
  }
}

// Both colours weighted, two channels at a time.
inline uint32_t blend(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t g = 256 - f;
  const uint32_t rb =
      (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
  // Shifted down beforehand, alpha and green leave their products already in their final bytes, so
  // a mask is enough.
  const uint32_t ag =
      ((((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f)) &
      0xFF00FF00u;
  return rb | ag;
}

void blend_rows(const uint32_t* a, const uint32_t* b, uint32_t f, int n,
                uint32_t* out) {
  int i = 0;
#if defined(__SSE2__)
  // The two weights sum to 256, so a lane holds at most 255 * 256 = 65280, which fits 16 unsigned
  // bits, and the result equals that of blend().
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

}  // namespace

ScalePlan make_scale_plan(int width, int height) {
  ScalePlan plan;
  plan.width = std::max(width, 1);
  plan.height = std::max(height, 1);
  // An output 1600 wide gives 1600 / 640 = 2; one narrower than the picture keeps 1 and is shrunk
  // by the sampling alone.
  plan.scale_x = std::max(1, plan.width / SCREEN_WIDTH);
  plan.scale_y = std::max(1, plan.height / SCREEN_HEIGHT);
  make_taps(SCREEN_WIDTH, plan.scale_x, plan.width, &plan.x0, &plan.x1,
            &plan.fx);
  make_taps(SCREEN_HEIGHT, plan.scale_y, plan.height, &plan.y0, &plan.y1,
            &plan.fy);
  return plan;
}

void scale_picture(const uint32_t* picture, const ScalePlan& plan,
                   uint32_t* out, int pitch, std::vector<uint32_t>* scratch) {
  const int w = plan.width;
  // Across: every source row once, at the output width.
  scratch->resize(static_cast<size_t>(w) * SCREEN_HEIGHT);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    const uint32_t* src = picture + y * SCREEN_WIDTH;
    uint32_t* row = scratch->data() + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      const uint32_t a = src[plan.x0[x]];
      row[x] = plan.fx[x] == 0 ? a : blend(a, src[plan.x1[x]], plan.fx[x]);
    }
  }
  // Down: each output row from one or two of those rows.
  for (int y = 0; y < plan.height; ++y) {
    const uint32_t* a = scratch->data() + static_cast<size_t>(plan.y0[y]) * w;
    uint32_t* dst = out + static_cast<size_t>(y) * pitch;
    if (plan.fy[y] == 0) {
      std::memcpy(dst, a, static_cast<size_t>(w) * 4);
    } else {
      const uint32_t* b = scratch->data() + static_cast<size_t>(plan.y1[y]) * w;
      blend_rows(a, b, plan.fy[y], w, dst);
    }
  }
}

}  // namespace arkenta
