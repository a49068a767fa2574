#include "quiz/face_mark.h"

#include <algorithm>
#include <cstdlib>

namespace arkenta {

namespace {

int sign_toward(long from, long to) { return to >= from ? 1 : -1; }

}  // namespace

void draw_face_mark(int16_t count, const ScreenPoint* corners, int phase) {
  if (count < 2) return;
  const uint8_t first = phase == 0 ? MARK_LIGHT : MARK_DARK;
  const uint8_t second = phase == 0 ? MARK_DARK : MARK_LIGHT;
  // Twice the centre, so that it stays whole.
  long cx2 = 0, cy2 = 0;
  for (int i = 0; i < count; ++i) {
    cx2 += 2 * corners[i].x;
    cy2 += 2 * corners[i].y;
  }
  cx2 /= count;
  cy2 /= count;
  // Each pass draws the same lines, only the two colours swapped, so that
  // every pixel the mark sets changes at each blink.
  for (int i = 0; i < count; ++i) {
    const ScreenPoint a = corners[i], b = corners[(i + 1) % count];
    const int dx = b.x - a.x, dy = b.y - a.y;
    // The second line lies one pixel inside, across the edge's run.
    int ox = 0, oy = 0;
    if (std::abs(dx) >= std::abs(dy))
      oy = sign_toward(a.y + b.y, cy2);
    else
      ox = sign_toward(a.x + b.x, cx2);
    for (int inside = 0; inside < 2; ++inside) {
      const int16_t sx = static_cast<int16_t>(inside * ox);
      const int16_t sy = static_cast<int16_t>(inside * oy);
      draw_dashed_line(
          static_cast<int16_t>(a.x + sx), static_cast<int16_t>(a.y + sy),
          static_cast<int16_t>(b.x + sx), static_cast<int16_t>(b.y + sy), first,
          second, MARK_DASH);
    }
  }
}

}  // namespace arkenta
