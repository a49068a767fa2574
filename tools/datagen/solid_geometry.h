// Double-precision 3-D helpers, the five regular solids and their symmetry
// groups, used to build the object files and to judge the question bank.
#pragma once

#include <array>
#include <cmath>
#include <vector>

namespace arkenta::datagen {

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
inline Vec3 normalised(Vec3 a) { return (1.0 / norm(a)) * a; }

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

// A closed regular solid: faces list vertex numbers counter-clockwise seen
// from outside.
struct Solid {
  std::vector<Vec3> vertices;
  std::vector<std::vector<int>> faces;
};

// The solid of an object type (0 tetrahedron ... 4 icosahedron), centred on
// the origin with circumradius 1.
Solid make_solid(int type);
Vec3 face_centroid(const Solid& solid, int face);

// The faces sharing edge (a, b) with face f, or -1.
int neighbour_across(const Solid& solid, int f, int a, int b);

// A symmetry of a solid as it acts on face records: face f goes to
// face_image[f], and point k of face f lands on point point_image[f][k] of
// that face (-1 where the image is not a stored point of it).
struct FaceSymmetry {
  Mat3 matrix;
  bool proper = true;
  std::vector<int> face_image;
  std::vector<std::vector<int>> point_image;
};

// Every symmetry (rotations and, if asked, reflections) of a closed solid
// given as face records: points[f][k], the first `corners` points of each
// face its corners. Tolerance is relative to the solid's size.
std::vector<FaceSymmetry> face_symmetries(
    const std::vector<std::vector<Vec3>>& points, int corners,
    bool include_reflections);

}  // namespace arkenta::datagen
