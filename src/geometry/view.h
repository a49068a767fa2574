// The mapping from world coordinates to screen pixels.
#pragma once

#include <cstdint>

#include "display/screen_layout.h"
#include "geometry/fixed_point.h"

namespace arkenta {

constexpr int16_t VIEW_NET = 0;
constexpr int16_t VIEW_SOLID = 1;
constexpr double VERTICAL_STRETCH = 1.33;

struct ViewMapping {
  int16_t x_left;
  int16_t x_right;
  int16_t y_top;
  int16_t y_bottom;
  // Height over width in pixels, both end pixels counted: an area of columns 0 to 639 and rows 0
  // to 349 gives 350 / 640, about 0.547.
  float aspect;
  Fixed x_scale;
  Fixed y_scale;
  Fixed x_offset;
  Fixed y_offset;
};

extern ViewMapping view_mapping;
// Set this before calling set_view, which picks the world window by it; a later change leaves
// view_mapping as it was.
extern int16_t current_object_type;

void set_view(int16_t x_left, int16_t x_right, int16_t y_top, int16_t y_bottom,
              int16_t kind);
inline void set_view(const ScreenRect& area, int16_t kind) {
  set_view(area.left, area.right, area.top, area.bottom, kind);
}
void project_point(Fixed x, Fixed y, int16_t* column, int16_t* row);

}  // namespace arkenta
