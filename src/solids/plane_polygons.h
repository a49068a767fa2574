// Convex polygons in the plane: area and the area two of them share. A
// flat net's faces and a sheet's glue tabs are such polygons; whether two
// overlap is asked by the generator, its checker and the sheets tool alike.
#pragma once

#include <vector>

namespace arkenta {

struct Vec2 {
  double x = 0, y = 0;
};

// Signed area, positive when counter-clockwise.
double polygon_area(const std::vector<Vec2>& p);
// The area common to two convex polygons of either orientation.
double overlap_area(const std::vector<Vec2>& a, const std::vector<Vec2>& b);

}  // namespace arkenta
