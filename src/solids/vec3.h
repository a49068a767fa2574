// The one vector of the solid model: points and directions in space in
// double precision, with the 3 x 3 matrices and rigid motions that move the
// solids and fold their nets. Every part of the program and its tools that
// reasons about the solids as solids uses these; the fixed-point drawing
// code keeps its own numbers.
#pragma once

#include <cmath>

namespace arkenta {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(double k, Vec3 a) { return {k * a.x, k * a.y, k * a.z}; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double norm(Vec3 a) { return std::sqrt(dot(a, a)); }
inline double distance(Vec3 a, Vec3 b) { return norm(a - b); }
inline Vec3 normalised(Vec3 a) { return (1.0 / norm(a)) * a; }

// The area of a plane polygon in space, its corners in order round it.
double spatial_polygon_area(const Vec3* corners, int count);

// A 3 x 3 matrix acting on column vectors: r = M v.
struct Mat3 {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};
Vec3 operator*(const Mat3& a, Vec3 v);
Mat3 operator*(const Mat3& a, const Mat3& b);
Mat3 transpose(const Mat3& a);
double determinant(const Mat3& a);
// Rotation by angle (radians) about the unit axis u, right-handed.
Mat3 axis_rotation(Vec3 u, double angle);

// A rigid motion x -> r x + t.
struct Rigid {
  Mat3 r;
  Vec3 t;
};
inline Vec3 apply(const Rigid& g, Vec3 v) { return g.r * v + g.t; }
Rigid compose(const Rigid& outer, const Rigid& inner);
// Rotation by angle about the line through a with unit direction u.
Rigid hinge_rotation(Vec3 a, Vec3 u, double angle);

}  // namespace arkenta
