// The solids themselves: their corners, their faces as rings
// of corners, which faces share an edge, and the edges between faces (the
// graph a net is a spanning tree of).
#pragma once

#include <utility>
#include <vector>

#include "solids/solid_records.h"
#include "solids/vec3.h"

namespace arkenta {

// A closed convex solid: faces list vertex numbers counter-clockwise seen
// from outside.
struct Solid {
  std::vector<Vec3> vertices;
  std::vector<std::vector<int>> faces;
};

// The solid of a record, centred on the origin with circumradius 1; its
// faces in the order the record's face_corners count them.
Solid make_solid(const SolidRecord& record);
// The solid of SOLID_RECORDS[type].
Solid make_solid(int type);
// The outward unit normal of a face.
Vec3 face_normal(const Solid& solid, int face);
Vec3 face_centroid(const Solid& solid, int face);

// The faces sharing edge (a, b) with face f, or -1.
int neighbour_across(const Solid& solid, int f, int a, int b);
// True when faces f and g share an edge.
bool shares_edge(const Solid& solid, int f, int g);
// Every pair of faces that share an edge, each once (f < g).
std::vector<std::pair<int, int>> face_edges(const Solid& solid);

}  // namespace arkenta
