#include "platform/frame_scaler.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace arkenta {
namespace {

constexpr uint32_t A = 0xFF0000AAu;  // blue
constexpr uint32_t B = 0xFFFFFF55u;  // yellow

std::vector<uint32_t> scaled(const std::vector<uint32_t>& picture, int w,
                             int h) {
  const ScalePlan plan = make_scale_plan(w, h);
  std::vector<uint32_t> out(static_cast<size_t>(w) * h, 0);
  std::vector<uint32_t> scratch;
  scale_picture(picture.data(), plan, out.data(), w, &scratch);
  return out;
}

std::vector<uint32_t> checker() {
  std::vector<uint32_t> p(SCREEN_WIDTH * SCREEN_HEIGHT);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      p[y * SCREEN_WIDTH + x] = ((x + y) & 1) ? A : B;
    }
  }
  return p;
}

TEST(FrameScaler, WholeMultiplesArePureNearestNeighbour) {
  const std::vector<uint32_t> p = checker();
  for (const auto& [w, h] : {std::pair{640, 350}, {1280, 700}, {1920, 1050}}) {
    const std::vector<uint32_t> out = scaled(p, w, h);
    const int kx = w / 640, ky = h / 350;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        ASSERT_EQ(out[y * w + x], p[(y / ky) * 640 + x / kx])
            << w << "x" << h << " at " << x << "," << y;
      }
    }
  }
}

// A picture whose top half is A and bottom half B, scaled to 1280 x 960 (the
// default window): rows are A, then at most two blended rows, then B; across,
// the exact factor 2 keeps every column crisp.
TEST(FrameScaler, TheRestOfTheWayIsLinearOnlyAtBlockEdges) {
  std::vector<uint32_t> p(640 * 350, A);
  for (int i = 175 * 640; i < 640 * 350; ++i) p[i] = B;
  const std::vector<uint32_t> out = scaled(p, 1280, 960);
  int blended = 0, last_kind = 0;
  for (int y = 0; y < 960; ++y) {
    const uint32_t c = out[y * 1280];
    for (int x = 1; x < 1280; ++x) ASSERT_EQ(out[y * 1280 + x], c) << y;
    const int kind = c == A ? 0 : c == B ? 2 : 1;
    EXPECT_GE(kind, last_kind) << "row " << y;  // A, blends, B: in order
    last_kind = kind;
    if (kind == 1) {
      ++blended;
      // Each channel lies between A's and B's.
      for (int shift = 0; shift < 32; shift += 8) {
        const int v = (c >> shift) & 0xFF, a = (A >> shift) & 0xFF,
                  b = (B >> shift) & 0xFF;
        EXPECT_GE(v, std::min(a, b));
        EXPECT_LE(v, std::max(a, b));
      }
    }
  }
  EXPECT_GE(blended, 1);
  EXPECT_LE(blended, 2);
  EXPECT_EQ(out[0], A);
  EXPECT_EQ(out[959 * 1280], B);
}

TEST(FrameScaler, OddSizesAndDownscalingStayInsideTheColoursGiven) {
  const std::vector<uint32_t> p = checker();
  for (const auto& [w, h] :
       {std::pair{1000, 750}, {666, 500}, {320, 240}, {1, 1}, {3840, 2160}}) {
    const std::vector<uint32_t> out = scaled(p, w, h);
    for (uint32_t c : out) {
      ASSERT_EQ(c >> 24, 0xFFu) << w << "x" << h;  // opaque
      const int blue = c & 0xFF;
      ASSERT_GE(blue, 0x55) << w << "x" << h;  // between B's 55 and A's AA
      ASSERT_LE(blue, 0xAA) << w << "x" << h;
    }
  }
}

}  // namespace
}  // namespace arkenta
