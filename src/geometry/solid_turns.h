// The turns that bring a closed solid onto itself, as they move its face
// records and their points: what lets two paintings of one solid be compared
// however either is turned.
#pragma once

#include <cstdint>

namespace arkenta {

constexpr int MAX_SOLID_TURNS = 60;  // the dodecahedron's and icosahedron's

struct SolidTurn {
  // Points are row vectors: p' = p · matrix.
  double matrix[3][3];
  // Face record f moves onto face record face_image[f], its point k onto
  // point point_image[f][k] of that face (-1 where no stored point lies).
  int8_t face_image[20];
  int8_t point_image[20][8];
};

// The turns of the closed solid (stage 20 of fold_stages, which holds the
// type's object file), the identity first; returns how many.
int find_solid_turns(int16_t type, SolidTurn turns[MAX_SOLID_TURNS]);

}  // namespace arkenta
