// Multi-index tables of 32-bit elements for one solid's coordinates.
#pragma once

#include <cstdint>

#include "base/fixed.h"

namespace arkenta {

using Table3 = Fixed***;
using Table4 = Fixed****;

extern Table4 fold_stages;  // [21][face_count][points_per_face][3]
extern Table3 view_points;  // [face_count][points_per_face][3]

Table3 alloc_table3(int16_t d0, int16_t d1, int16_t d2);
Table4 alloc_table4(int16_t d0, int16_t d1, int16_t d2, int16_t d3);
void free_table3(Table3 table);
void free_table4(Table4 table);

}  // namespace arkenta
