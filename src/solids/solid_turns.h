// The symmetries of a closed solid as they move its face records: the 12,
// 24 or 60 proper turns that bring the solid onto itself and, where asked,
// as many mirror images. They let two paintings of one solid be compared
// however either is turned, and tell a painting from its mirror image.
#pragma once

#include <cstdint>
#include <vector>

#include "solids/solid_records.h"
#include "solids/vec3.h"

namespace arkenta {

constexpr int MAX_SOLID_TURNS = 60;  // the dodecahedron's and icosahedron's
constexpr int MAX_FACE_POINTS = 8;

// Face record f goes to face record face_image[f], and its point k lands on
// point point_image[f][k] of that face (-1 where the image is not a stored
// point of it, or the face has no point k).
struct FaceSymmetry {
  // Points are row vectors: p' = p · matrix.
  double matrix[3][3];
  bool proper;  // a turn; a mirror image when false
  int8_t face_image[MAX_FACES];
  int8_t point_image[MAX_FACES][MAX_FACE_POINTS];
};

// Every symmetry (turns and, if asked, mirror images) of a closed solid
// given as face records: points[f][k], the first corners[f] points of each
// face its corners. Face 0 onto face 0 with corner 0 on corner 0 comes
// first: the identity. Tolerance is relative to the solid's size.
std::vector<FaceSymmetry> face_symmetries(
    const std::vector<std::vector<Vec3>>& points,
    const std::vector<int>& corners, bool include_reflections);
// The same for a solid whose faces all have `corners` corners.
std::vector<FaceSymmetry> face_symmetries(
    const std::vector<std::vector<Vec3>>& points, int corners,
    bool include_reflections);

}  // namespace arkenta
