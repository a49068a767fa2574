// The rings of the three face groups and the edges their midpoints halve.
#include "solids/face_rings.h"

namespace arkenta {

const int16_t RING_ORDER[3][8] = {
    {1, 5, 2, 3, 0, 4, 0, 0},
    {0, 5, 1, 6, 2, 7, 3, 4},
    {2, 3, 4, 0, 1, 5, 0, 0},
};

void midpoint_edge(int corners, int point, int* a, int* b) {
  const int group = corners - 3;
  *a = *b = -1;
  if (group < 0 || group >= 3) return;
  const int ring = RING_LENGTH[group];
  for (int i = 0; i < ring; ++i)
    if (RING_ORDER[group][i] == point) {
      *a = RING_ORDER[group][(i + ring - 1) % ring];
      *b = RING_ORDER[group][(i + 1) % ring];
      return;
    }
  *a = *b = -1;
}

}  // namespace arkenta
