// Each solid is one record: where its corners lie, how many corners each of
// its faces has, its proper turns, the order its faces are painted and
// coloured in, the window its net is drawn in, the net people know for it
// and the file its fold stages are kept in. The object types, the renderer,
// the generator and its checker, the quiz and the data-file list all read
// these records; a new solid is a new record and its generated data.
#pragma once

#include <cstdint>
#include <vector>

#include "solids/vec3.h"

namespace arkenta {

constexpr int MAX_FACES = 20;

// The net the generator offers among its random ones, when people know one.
enum class KnownNet : int8_t {
  NONE,
  // A face with all its neighbours, the face opposite on one of them: the
  // triangle of four triangles, the cross of six squares.
  FACE_AND_NEIGHBOURS,
  // Two flowers, a face with its neighbours each, joined by one petal.
  TWO_FLOWERS,
  // A band of faces about an axis through a corner, the caps on it.
  BAND_AND_CAPS,
};

// The world window of the net view (x from net_x_min to net_x_max, y from
// net_y_min to net_y_max) and the half width of a candidate slot's window.
struct NetWindow {
  float net_x_min;
  float net_x_max;
  float net_y_min;
  float net_y_max;
  float solid_half_width;
};

struct SolidRecord {
  const char* key;        // stable, in files and options: "hexahedron"
  const char* file_name;  // the object file holding its fold stages
  // Its corners, any size: the solid is scaled to circumradius 1 and its
  // faces are the planes every corner lies behind (make_solid).
  std::vector<Vec3> (*corners)();
  int16_t face_count;
  // Corners of each face, in the order make_solid finds the faces.
  int8_t face_corners[MAX_FACES];
  // Stored per face record: the corners, then edge midpoints as the face's
  // ring places them (face_rings.h); the same for every face of the solid.
  int16_t points_per_face;
  int16_t proper_turns;  // the turns that bring the solid onto itself
  // Logical face n (the order of face codes and of painting) is face record
  // face_order[n].
  int16_t face_order[MAX_FACES];
  NetWindow window;
  KnownNet known_net;
  int16_t random_nets;  // random spanning trees the generator tries
};

// The solids offered to the player, in the order of the object types; the
// records after them are built and checked by the tests but offered nowhere.
constexpr int OFFERED_SOLID_COUNT = 5;
constexpr int SOLID_RECORD_COUNT = 8;

// The record a triangular prism is built from (two triangles, three squares).
constexpr int TRIANGULAR_PRISM = 5;
// The record of a box of three different edge lengths.
constexpr int CUBOID = 6;
// The record of a pentagonal prism (two pentagons, five squares).
constexpr int PENTAGONAL_PRISM = 7;

std::vector<Vec3> tetrahedron_corners();
std::vector<Vec3> hexahedron_corners();
std::vector<Vec3> octahedron_corners();
std::vector<Vec3> dodecahedron_corners();
std::vector<Vec3> icosahedron_corners();
std::vector<Vec3> triangular_prism_corners();
std::vector<Vec3> cuboid_corners();
std::vector<Vec3> pentagonal_prism_corners();

inline constexpr SolidRecord SOLID_RECORDS[SOLID_RECORD_COUNT] = {
    {"tetrahedron",
     "akobj04.dat",
     tetrahedron_corners,
     4,
     {3, 3, 3, 3},
     6,
     12,
     {1, 0, 2, 3},
     {-3.0f, 3.0f, -2.5f, 3.5f, 1.6f},
     KnownNet::FACE_AND_NEIGHBOURS,
     8},
    {"hexahedron",
     "akobj06.dat",
     hexahedron_corners,
     6,
     {4, 4, 4, 4, 4, 4},
     8,
     24,
     {3, 4, 0, 5, 1, 2},
     {-4.0f, 6.0f, -5.0f, 5.0f, 2.0f},
     KnownNet::FACE_AND_NEIGHBOURS,
     400},
    {"octahedron",
     "akobj08.dat",
     octahedron_corners,
     8,
     {3, 3, 3, 3, 3, 3, 3, 3},
     6,
     24,
     {2, 1, 0, 7, 3, 4, 5, 6},
     {-2.5f, 5.5f, -4.0f, 4.0f, 1.6f},
     KnownNet::NONE,
     400},
    {"dodecahedron",
     "akobj12.dat",
     dodecahedron_corners,
     12,
     {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
     6,
     60,
     {4, 5, 3, 1, 0, 2, 6, 8, 9, 7, 10, 11},
     {-8.0f, 11.0f, -10.0f, 9.0f, 4.0f},
     KnownNet::TWO_FLOWERS,
     400},
    {"icosahedron",
     "akobj20.dat",
     icosahedron_corners,
     20,
     {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
     3,
     60,
     {6, 5, 3, 4, 2, 1, 0, 7, 9, 8, 10, 11, 13, 12, 14, 15, 17, 16, 18, 19},
     {-5.0f, 8.0f, -7.0f, 6.0f, 2.6f},
     KnownNet::BAND_AND_CAPS,
     400},
    {"triangular-prism",
     "akobj05.dat",
     triangular_prism_corners,
     5,
     {3, 4, 4, 4, 3},
     8,
     6,
     {0, 1, 2, 3, 4},
     {-3.5f, 4.5f, -4.0f, 4.0f, 1.6f},
     KnownNet::FACE_AND_NEIGHBOURS,
     100},
    {"cuboid",
     "akobjcu.dat",
     cuboid_corners,
     6,
     {4, 4, 4, 4, 4, 4},
     8,
     4,
     {0, 1, 2, 3, 4, 5},
     {-4.0f, 6.0f, -5.0f, 5.0f, 2.0f},
     KnownNet::FACE_AND_NEIGHBOURS,
     400},
    {"pentagonal-prism",
     "akobj07.dat",
     pentagonal_prism_corners,
     7,
     {5, 4, 4, 4, 4, 4, 5},
     8,
     10,
     {0, 1, 2, 3, 4, 5, 6},
     {-4.0f, 6.0f, -5.0f, 5.0f, 2.0f},
     KnownNet::FACE_AND_NEIGHBOURS,
     100},
};

// Corners of face f of solid `type`.
inline int face_corners(int type, int f) {
  return SOLID_RECORDS[type].face_corners[f];
}

// Logical face n of solid `type` is face record FACE_MAP[type][n].
struct FaceOrders {
  const int16_t* operator[](int type) const {
    return SOLID_RECORDS[type].face_order;
  }
};
inline constexpr FaceOrders FACE_MAP{};

}  // namespace arkenta
