// Mark sets, face codes and what a painted face looks like: the region of
// the face in its colour, as the stored points that are its polygon's
// vertices.
#pragma once

#include <cstdint>
#include <vector>

#include "data_files.h"
#include "solids/solid_turns.h"

namespace arkenta::datagen {

// The mark sets the generator describes for a group, in set order. Each is a
// patch that a turn of the face changes: corner triangles, halves, stripes,
// arrows.
struct MarkSetEntry {
  uint8_t mask;    // bit i: ring position i
  int shape;       // sets of the same shape are turns or mirror images
  bool symmetric;  // the shape's mirror image is one of its turns
};
const std::vector<MarkSetEntry>& mark_set_catalogue(int group);

// The group of face record f's mark sets.
inline int face_group(int type, int f) { return face_corners(type, f) - 3; }

// What a face shows: `points` is the set of the face record's points that are
// vertices of the coloured polygon (0: plain grey face); colour is the colour
// slot, -1 when nothing is coloured.
struct Look {
  int colour = -1;
  uint8_t points = 0;
  bool operator==(const Look& o) const {
    return points == o.points && (points == 0 || colour == o.colour);
  }
  bool operator!=(const Look& o) const { return !(*this == o); }
};

// The polygon points (record point numbers, in ring order) that a mark set
// outlines on face record f of the type; false if it names a point the type
// does not store.
bool mark_set_points(int type, int f, uint8_t mask, std::vector<int>* points);

// The look of face code `code` on face record f of the type, whose points
// are `face_points`; the patch is a set of the face's group. False, with
// *why set, when the code names a set not described or uses a point the
// type does not store.
bool look_of_code(int type, int f, uint8_t code, const MarkSets& sets,
                  const std::vector<Vec3>& face_points, Look* look,
                  const char** why);

// The look a symmetry gives face f's look on its image face (points that
// land on no stored point make it a look no code can have: points 0xFF,
// colour -2).
Look mapped_look(const FaceSymmetry& g, int face, const Look& look);

// Area of the polygon with these record points, in ring order.
double patch_area(int type, const std::vector<Vec3>& face_points,
                  const std::vector<int>& points);

}  // namespace arkenta::datagen
