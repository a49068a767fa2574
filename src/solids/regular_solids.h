// The five regular solids themselves: their corners, their faces as rings
// of corners, which faces share an edge, and the edges between faces (the
// graph a net is a spanning tree of).
#pragma once

#include <utility>
#include <vector>

#include "solids/vec3.h"

namespace arkenta {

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
// True when faces f and g share an edge.
bool shares_edge(const Solid& solid, int f, int g);
// Every pair of faces that share an edge, each once (f < g).
std::vector<std::pair<int, int>> face_edges(const Solid& solid);

}  // namespace arkenta
