#include "presentation/frame_scaler.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pc/adapter.h"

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

// Opaque colours that differ from pixel to pixel in every channel.
std::vector<uint32_t> noise() {
  std::vector<uint32_t> p(SCREEN_WIDTH * SCREEN_HEIGHT);
  for (size_t i = 0; i < p.size(); ++i) p[i] = 0xFF000000u | (i * 2654435761u);
  return p;
}

TEST(FrameScaler, WholeMultiplesArePureNearestNeighbour) {
  const std::vector<uint32_t> p = checker();
  for (const auto& [w, h] : {std::pair{640, 350},
                             {1280, 700},
                             {1920, 1050},
                             {2560, 1400},
                             {3200, 1750}}) {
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

// Every output pixel is the two-tap formula of its plan, worked out channel
// by channel: across first, then down, each weight in 256ths, rounded down.
TEST(FrameScaler, EveryPixelIsItsTapsBlendedAcrossThenDown) {
  const std::vector<uint32_t> p = noise();
  const auto mix = [](uint32_t a, uint32_t b, int f) {
    uint32_t c = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const uint32_t v =
          (((a >> shift) & 0xFF) * (256 - f) + ((b >> shift) & 0xFF) * f) >> 8;
      c |= v << shift;
    }
    return c;
  };
  for (const auto& [w, h] : {std::pair{1280, 960},
                             {1920, 1440},
                             {2880, 2160},
                             {1000, 750},
                             {333, 250}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const ScalePlan plan = make_scale_plan(w, h);
    const std::vector<uint32_t> out = scaled(p, w, h);
    const auto across = [&](int row, int x) {
      const uint32_t* src = p.data() + row * SCREEN_WIDTH;
      return mix(src[plan.x0[x]], src[plan.x1[x]], plan.fx[x]);
    };
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint32_t want =
            mix(across(plan.y0[y], x), across(plan.y1[y], x), plan.fy[y]);
        ASSERT_EQ(out[static_cast<size_t>(y) * w + x], want)
            << "at " << x << "," << y;
      }
    }
  }
}

// Any part of the output scaled alone is what the whole picture gives there,
// and scaled_rect finds every output pixel a changed picture pixel reaches.
TEST(FrameScaler, APartScaledAloneMatchesTheWholePicture) {
  const std::vector<uint32_t> p = noise();
  for (const auto& [w, h] : {std::pair{1280, 700},
                             {1280, 960},
                             {2880, 2160},
                             {666, 500},
                             {333, 250}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const ScalePlan plan = make_scale_plan(w, h);
    const std::vector<uint32_t> whole = scaled(p, w, h);
    for (const PixelRect& source : {PixelRect{0, 0, 1, 1},
                                    {317, 101, 13, 7},
                                    {500, 18, 140, 332},
                                    {639, 349, 1, 1},
                                    {0, 0, 640, 350}}) {
      // Change the source pixels and scale only their reach.
      std::vector<uint32_t> changed = p;
      for (int y = source.y; y < source.y + source.h; ++y) {
        for (int x = source.x; x < source.x + source.w; ++x) {
          changed[y * SCREEN_WIDTH + x] ^= 0x00FFFFFFu;
        }
      }
      std::vector<uint32_t> out = whole, scratch;
      const PixelRect part = scaled_rect(plan, source);
      ASSERT_FALSE(part.empty());
      scale_picture_part(changed.data(), plan, part, out.data(), w, &scratch);
      ASSERT_EQ(out, scaled(changed, w, h))
          << source.x << "," << source.y << " " << source.w << "x" << source.h;
    }
  }
}

// Scaling colour indices through a palette is exactly scaling the colours,
// for the whole picture and for any part.
TEST(FrameScaler, IndicesScaledThroughAPaletteAreTheColoursScaled) {
  std::vector<uint8_t> indices(SCREEN_WIDTH * SCREEN_HEIGHT);
  for (size_t i = 0; i < indices.size(); ++i) {
    indices[i] =
        static_cast<uint8_t>((i * 2654435761u) >> 13);  // high bits too
  }
  const uint8_t palette[16] = {0x00, 0x3F, 0x07, 0x38, 0x15, 0x2A, 0x01, 0x3E,
                               0x10, 0x08, 0x24, 0x1B, 0x36, 0x09, 0x12, 0x2D};
  std::vector<uint32_t> colours(indices.size());
  palette_to_rgba(indices.data(), palette, colours.data());
  PaletteLookup lookup;
  make_palette_lookup(palette, &lookup);
  for (const auto& [w, h] :
       {std::pair{1280, 960}, {640, 480}, {1920, 1440}, {2560, 1920}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const ScalePlan plan = make_scale_plan(w, h);
    ASSERT_TRUE(plan.whole_x);
    const std::vector<uint32_t> want = scaled(colours, w, h);
    std::vector<uint32_t> out(want.size(), 0), scratch;
    scale_indexed_part(indices.data(), lookup, plan, {0, 0, w, h}, out.data(),
                       w, &scratch);
    ASSERT_EQ(out, want);
    for (const PixelRect& part : {PixelRect{1, 3, 5, 7},
                                  {w / 2 - 3, h / 3, 101, 53},
                                  {w - 1, h - 1, 1, 1}}) {
      std::vector<uint32_t> some(want.size(), 0);
      scale_indexed_part(indices.data(), lookup, plan, part, some.data(), w,
                         &scratch);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          const bool inside = x >= part.x && x < part.x + part.w &&
                              y >= part.y && y < part.y + part.h;
          const size_t at = static_cast<size_t>(y) * w + x;
          ASSERT_EQ(some[at], inside ? want[at] : 0u) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace arkenta
