#include "geometry/view.h"

#include "shapes/object_types.h"

namespace arkenta {

ViewMapping view_mapping;
int16_t current_object_type = 0;

void set_view(int16_t x_left, int16_t x_right, int16_t y_top, int16_t y_bottom,
              int16_t kind) {
  ViewMapping v;
  v.x_left = x_left;
  v.x_right = x_right;
  v.y_top = y_top;
  v.y_bottom = y_bottom;
  v.aspect = static_cast<float>(static_cast<double>(y_bottom - y_top + 1) /
                                static_cast<double>(x_right - x_left + 1));

  // The world window of the solid's record, in single precision as the
  // record holds it.
  const NetWindow& info = SOLID_RECORDS[current_object_type].window;
  float a;
  float b;
  float c;
  float d;
  if (kind == VIEW_SOLID) {
    const float h = info.solid_half_width;
    a = -h;
    b = h;
    c = -h;
    d = h;
  } else {
    a = info.net_x_min;
    b = info.net_x_max;
    c = info.net_y_min;
    d = info.net_y_max;
  }

  // Only the vertical bounds are stretched; each is kept in single precision.
  const double stretch = static_cast<double>(v.aspect) * VERTICAL_STRETCH;
  const float c_stretched =
      static_cast<float>(static_cast<double>(c) * stretch);
  const float d_stretched =
      static_cast<float>(static_cast<double>(d) * stretch);

  // Pixel spans without the + 1 of the aspect; conversions truncate.
  v.x_scale = static_cast<Fixed>(
      static_cast<double>(x_right - x_left) /
      (static_cast<double>(b) - static_cast<double>(a)) * 65536.0);
  v.y_scale = static_cast<Fixed>(
      static_cast<double>(y_bottom - y_top) /
      (static_cast<double>(d_stretched) - static_cast<double>(c_stretched)) *
      65536.0);
  v.x_offset = static_cast<Fixed>(static_cast<double>(x_left) * 65536.0 -
                                  static_cast<double>(a) * v.x_scale);
  v.y_offset = static_cast<Fixed>(static_cast<double>(y_top) * 65536.0 -
                                  static_cast<double>(c_stretched) * v.y_scale);
  view_mapping = v;
}

void project_point(Fixed x, Fixed y, int16_t* column, int16_t* row) {
  // 32-bit wrapping sums; the pixel is the upper half, rounded down.
  const uint32_t across =
      static_cast<uint32_t>(fixed_mul(x, view_mapping.x_scale)) +
      static_cast<uint32_t>(view_mapping.x_offset);
  const uint32_t down =
      static_cast<uint32_t>(view_mapping.y_offset) -
      static_cast<uint32_t>(fixed_mul(y, view_mapping.y_scale));
  *column = static_cast<int16_t>(static_cast<int32_t>(across) >> 16);
  *row = static_cast<int16_t>(static_cast<int32_t>(down) >> 16);
}

}  // namespace arkenta
