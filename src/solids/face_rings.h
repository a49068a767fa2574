// The ring of a face record: its corners with the edge midpoints between
// them, in the order the bits of a mark set name them. Mark sets come in
// three groups by the faces' corners (triangles, squares, pentagons); a
// group is indexed by corners - 3.
#pragma once

#include <cstdint>

namespace arkenta {

// Bit i of a mark set of group g stands for the stored point RING_ORDER[g][i]
// of the face record.
extern const int16_t RING_ORDER[3][8];
// Ring positions per group: the corners with the edge midpoints between.
constexpr int RING_LENGTH[3] = {6, 8, 6};

// The extra point `point` (>= corners) of a face record is the midpoint of
// the edge between corners *a and *b (its neighbours in the ring); both -1
// when the ring has no such point.
void midpoint_edge(int corners, int point, int* a, int* b);

}  // namespace arkenta
