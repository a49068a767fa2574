#include "quiz/face_mark.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "display/display_model.h"
#include "display/rasteriser.h"
#include "hosts/scripted_host.h"
#include "pc/adapter.h"
#include "presentation/palette_rgba.h"
#include "quiz/quiz_setup.h"

namespace arkenta {
namespace {

// The contrast of two colours as the web's accessibility rules measure it:
// from 1 (the same) to 21 (black on white).
double relative_luminance(Rgb c) {
  auto channel = [](uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double contrast(Rgb a, Rgb b) {
  double la = relative_luminance(a), lb = relative_luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

// A face of each of the 16 colours, filled and outlined as the renderer
// does, marked in both blinks: every pixel of the mark changes; the mark
// is two pixels wide along every edge; in each blink at least a third of
// it stands out from the face (contrast 4.5 or more, what text needs); and
// it stays on the face.
TEST(FaceMark, ShowsOnEveryFaceColourInBothBlinks) {
  ScriptedHost host;
  quiz_test::start_up_for_quiz(1);
  // A pentagon with edges of every slant, as a net's faces have.
  const ScreenPoint face[] = {
      {100, 60}, {180, 90}, {170, 170}, {90, 180}, {60, 110}};
  const int corners = 5;
  long perimeter = 0;
  for (int i = 0; i < corners; ++i) {
    const ScreenPoint a = face[i], b = face[(i + 1) % corners];
    perimeter += std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
  }
  select_pages(0, 0);
  for (uint8_t colour = 0; colour < 16; ++colour) {
    const std::string where = "colour " + std::to_string(colour);
    const uint8_t around = colour == 3 ? 5 : 3;
    set_colour(around);
    fill_rectangle(0, 18, 300, 250);
    set_colour(colour);
    fill_polygon(corners, face);
    set_colour(1);
    draw_polygon(corners, face);
    const uint8_t* page = page_pixels(0);
    const std::vector<uint8_t> before(page, page + SCREEN_PIXELS);
    draw_face_mark(corners, face, 0);
    const std::vector<uint8_t> first(page, page + SCREEN_PIXELS);
    draw_face_mark(corners, face, 1);
    const std::vector<uint8_t> second(page, page + SCREEN_PIXELS);
    draw_face_mark(corners, face, 0);
    EXPECT_EQ(std::vector<uint8_t>(page, page + SCREEN_PIXELS), first)
        << where << ": a blink does not come back as it was";

    const Rgb face_rgb = rgb_of_palette_value(adapter_palette(colour));
    int mark = 0, standing_out[2] = {0, 0};
    for (int i = 0; i < SCREEN_PIXELS; ++i) {
      if (first[i] == before[i] && second[i] == before[i]) continue;
      ++mark;
      ASSERT_NE(first[i], second[i])
          << where << ": a mark pixel that does not blink";
      ASSERT_NE(before[i], around) << where << ": the mark leaves the face";
      standing_out[0] +=
          contrast(rgb_of_palette_value(adapter_palette(first[i])), face_rgb) >=
          4.5;
      standing_out[1] +=
          contrast(rgb_of_palette_value(adapter_palette(second[i])),
                   face_rgb) >= 4.5;
    }
    EXPECT_GE(mark, 2 * perimeter - 2 * corners) << where;
    EXPECT_GE(3 * standing_out[0], mark) << where << ": first blink";
    EXPECT_GE(3 * standing_out[1], mark) << where << ": second blink";
    // Two pixels across each edge at its middle.
    for (int e = 0; e < corners; ++e) {
      const ScreenPoint a = face[e], b = face[(e + 1) % corners];
      const int mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
      const bool steep = std::abs(b.y - a.y) > std::abs(b.x - a.x);
      int across = 0;
      for (int d = -3; d <= 3; ++d) {
        const int x = steep ? mx + d : mx, y = steep ? my : my + d;
        across += first[y * SCREEN_WIDTH + x] != second[y * SCREEN_WIDTH + x];
      }
      EXPECT_EQ(across, 2) << where << ": edge " << e;
    }
  }
}

}  // namespace
}  // namespace arkenta
