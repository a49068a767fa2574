// Where the corners of each solid lie.
#include "solids/solid_records.h"

#include <cmath>
#include <numbers>

namespace arkenta {

namespace {

const double PHI = (1 + std::sqrt(5.0)) / 2;

// Adds p with every change of sign of its coordinates, each point once.
void add_with_signs(std::vector<Vec3>* v, Vec3 p) {
  for (int sx : {1, -1})
    for (int sy : {1, -1})
      for (int sz : {1, -1}) {
        Vec3 q{sx * p.x, sy * p.y, sz * p.z};
        bool seen = false;
        for (Vec3 w : *v) seen = seen || norm(w - q) < 1e-9;
        if (!seen) v->push_back(q);
      }
}

}  // namespace

std::vector<Vec3> tetrahedron_corners() {
  return {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
}

std::vector<Vec3> hexahedron_corners() {
  std::vector<Vec3> v;
  add_with_signs(&v, {1, 1, 1});
  return v;
}

std::vector<Vec3> octahedron_corners() {
  std::vector<Vec3> v;
  add_with_signs(&v, {1, 0, 0});
  add_with_signs(&v, {0, 1, 0});
  add_with_signs(&v, {0, 0, 1});
  return v;
}

std::vector<Vec3> dodecahedron_corners() {
  std::vector<Vec3> v;
  add_with_signs(&v, {1, 1, 1});
  add_with_signs(&v, {0, 1 / PHI, PHI});
  add_with_signs(&v, {1 / PHI, PHI, 0});
  add_with_signs(&v, {PHI, 0, 1 / PHI});
  return v;
}

std::vector<Vec3> icosahedron_corners() {
  std::vector<Vec3> v;
  add_with_signs(&v, {0, 1, PHI});
  add_with_signs(&v, {1, PHI, 0});
  add_with_signs(&v, {PHI, 0, 1});
  return v;
}

// Standing on a triangle, its axis upright (y), every edge 2 long.
std::vector<Vec3> triangular_prism_corners() {
  std::vector<Vec3> v;
  const double r = 2 / std::sqrt(3.0);
  for (double y : {1.0, -1.0})
    for (int k = 0; k < 3; ++k) {
      const double a = std::numbers::pi / 2 + k * 2 * std::numbers::pi / 3;
      v.push_back({r * std::cos(a), y, r * std::sin(a)});
    }
  return v;
}

// Standing on a pentagon, its axis upright (y), every edge 2 long.
std::vector<Vec3> pentagonal_prism_corners() {
  std::vector<Vec3> v;
  const double r = 1 / std::sin(std::numbers::pi / 5);
  for (double y : {1.0, -1.0})
    for (int k = 0; k < 5; ++k) {
      const double a = std::numbers::pi / 2 + k * 2 * std::numbers::pi / 5;
      v.push_back({r * std::cos(a), y, r * std::sin(a)});
    }
  return v;
}

// Edges 2, 3 and 4, the box's long diagonal upright (y): spun about it,
// every face turns into view. Stood on a face, the candidates' turn would
// show only the band of four around the upright axis, and the mirror across
// that axis keeps each of them in place, so a colouring and its mirror image
// would look the same on every face shown.
std::vector<Vec3> cuboid_corners() {
  const Vec3 across = normalised(Vec3{1, -1, 0});
  const Vec3 up = normalised(Vec3{1, 1, 1});
  const Vec3 out = cross(across, up);
  std::vector<Vec3> box, v;
  add_with_signs(&box, {1, 1.5, 2});
  for (Vec3 p : box) v.push_back({dot(p, across), dot(p, up), dot(p, out)});
  return v;
}

}  // namespace arkenta
