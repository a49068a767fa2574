// What the quiz shows of a closed solid: its symmetries as they act on face
// records, which faces turn into view while the candidates spin, and how far
// a shown colouring is from a rotation of the right one.
#pragma once

#include <string>
#include <vector>

#include "data_files.h"
#include "face_looks.h"
#include "solids/seen_faces.h"
#include "solids/solid_turns.h"
#include "solids/vec3.h"

namespace arkenta::datagen {

constexpr int LOOSE_SEEN_PIXELS = 4;

struct TypeAnalysis {
  int type = 0;
  std::vector<std::vector<Vec3>> solid;  // stage-20 points, world units
  std::vector<FaceSymmetry> rotations;
  std::vector<FaceSymmetry> reflections;
  std::vector<bool> seen;      // per face record
  std::vector<bool> in_front;  // seen in the first frame of a question
  int seen_count = 0;
  // A looser rule: a face counts when LOOSE_SEEN_PIXELS of it show in some
  // frame of the turn, drawn by the program's renderer.
  std::vector<bool> loose_seen;
  // The net's hinges: the faces each face record stays joined to from the
  // flat net (stage 0) to the closed solid (stage 20).
  std::vector<std::vector<int>> hinged;
  // The faces sharing an edge with each face record on the closed solid.
  std::vector<std::vector<int>> neighbours;
};

// Computes the analysis of an object file's closed solid. The spin is
// simulated with the program's own matrix code: the start rotations, then a
// full turn of 4-degree steps.
TypeAnalysis analyse_type(const ObjectData& data);

using Colouring = std::vector<Look>;  // per face record

// The colouring a symmetry makes of one.
Colouring mapped_colouring(const FaceSymmetry& g, const Colouring& c);

// The fewest seen faces on which `shown` differs from any rotation of
// `right`: 0 means the two could be the same solid.
int difference(const TypeAnalysis& a, const Colouring& right,
               const Colouring& shown);
// The same with another rule of which faces are seen.
int difference(const TypeAnalysis& a, const Colouring& right,
               const Colouring& shown, const std::vector<bool>& seen);
// True when `shown` is the mirror image of `right` on every seen face.
bool is_mirror_image(const TypeAnalysis& a, const Colouring& right,
                     const Colouring& shown);

}  // namespace arkenta::datagen

namespace arkenta::datagen {

// The looks of a colouring given as face codes per face record; false with
// *why set when a code cannot be drawn as intended.
bool colouring_of_codes(const TypeAnalysis& a,
                        const std::vector<uint8_t>& codes, const MarkSets& sets,
                        Colouring* colouring, std::string* why);

// Face records sharing an edge, from the closed solid's corners.
std::vector<std::vector<int>> face_neighbours(const TypeAnalysis& a);

}  // namespace arkenta::datagen
