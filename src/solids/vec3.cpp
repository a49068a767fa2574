// The vector, matrix and rigid-motion arithmetic of the solid model.
#include "solids/vec3.h"

namespace arkenta {

// Sums the cross products of neighbouring corners, the last with the first; round the closed loop
// the origin's position cancels out. The unit square from the origin gives z parts 0, 1, 1, 0:
// length 2, area 1.
double spatial_polygon_area(const Vec3* corners, int count) {
  Vec3 twice{0, 0, 0};
  for (int i = 0; i < count; ++i)
    twice = twice + cross(corners[i], corners[(i + 1) % count]);
  return norm(twice) / 2;
}

Vec3 operator*(const Mat3& a, Vec3 v) {
  return {a.m[0][0] * v.x + a.m[0][1] * v.y + a.m[0][2] * v.z,
          a.m[1][0] * v.x + a.m[1][1] * v.y + a.m[1][2] * v.z,
          a.m[2][0] * v.x + a.m[2][1] * v.y + a.m[2][2] * v.z};
}

Mat3 operator*(const Mat3& a, const Mat3& b) {
  Mat3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // A new Mat3 is the identity, so without this the diagonal sums would start at 1.
      r.m[i][j] = 0;
      for (int k = 0; k < 3; ++k) r.m[i][j] += a.m[i][k] * b.m[k][j];
    }
  return r;
}

Mat3 transpose(const Mat3& a) {
  Mat3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[j][i];
  return r;
}

double determinant(const Mat3& a) {
  return a.m[0][0] * (a.m[1][1] * a.m[2][2] - a.m[1][2] * a.m[2][1]) -
         a.m[0][1] * (a.m[1][0] * a.m[2][2] - a.m[1][2] * a.m[2][0]) +
         a.m[0][2] * (a.m[1][0] * a.m[2][1] - a.m[1][1] * a.m[2][0]);
}

// u is not normalised here; another length gives no rotation. A quarter turn about z has c = 0, s
// = 1 and takes x to y.
Mat3 axis_rotation(Vec3 u, double angle) {
  const double c = std::cos(angle), s = std::sin(angle), k = 1 - c;
  Mat3 r;
  r.m[0][0] = c + u.x * u.x * k;
  r.m[0][1] = u.x * u.y * k - u.z * s;
  r.m[0][2] = u.x * u.z * k + u.y * s;
  r.m[1][0] = u.y * u.x * k + u.z * s;
  r.m[1][1] = c + u.y * u.y * k;
  r.m[1][2] = u.y * u.z * k - u.x * s;
  r.m[2][0] = u.z * u.x * k - u.y * s;
  r.m[2][1] = u.z * u.y * k + u.x * s;
  r.m[2][2] = c + u.z * u.z * k;
  return r;
}

Rigid compose(const Rigid& outer, const Rigid& inner) {
  // Inner acts first, so its shift is turned by outer too.
  return {outer.r * inner.r, outer.r * inner.t + outer.t};
}

Rigid hinge_rotation(Vec3 a, Vec3 u, double angle) {
  Rigid g;
  g.r = axis_rotation(u, angle);
  // Keeps a fixed: r a + (a - r a) = a.
  g.t = a - g.r * a;
  return g;
}

}  // namespace arkenta
