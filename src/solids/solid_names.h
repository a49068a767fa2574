// The one table of names: what the program, its record of results and its
// tools call the five solids and the three levels, with each solid's face
// count, its face records' points and its object file. Everything that
// names a solid or a level reads it here, so that a name is spelt once.
#pragma once

#include <cstdint>

namespace arkenta {

struct SolidName {
  const char* name;         // in sentences and the record: "hexahedron"
  const char* title;        // as a heading: "Hexahedron"
  const char* sheet_title;  // on printed sheets: "Hexahedron (cube)"
  int16_t face_count;
  int16_t corners_per_face;
  // Stored per face record: the corners, then edge midpoints (where a mark
  // set of the face's group uses them).
  int16_t points_per_face;
  const char* file_name;  // the object file that holds its fold stages
};

constexpr int SOLID_COUNT = 5;
inline constexpr SolidName SOLIDS[SOLID_COUNT] = {
    {"tetrahedron", "Tetrahedron", "Tetrahedron", 4, 3, 6, "akobj04.dat"},
    {"hexahedron", "Hexahedron", "Hexahedron (cube)", 6, 4, 8, "akobj06.dat"},
    {"octahedron", "Octahedron", "Octahedron", 8, 3, 6, "akobj08.dat"},
    {"dodecahedron", "Dodecahedron", "Dodecahedron", 12, 5, 6, "akobj12.dat"},
    {"icosahedron", "Icosahedron", "Icosahedron", 20, 3, 3, "akobj20.dat"},
};

struct LevelName {
  const char* name;   // in sentences and the record: "difficult"
  const char* title;  // as a heading or menu entry: "Difficult"
};

constexpr int LEVEL_NAME_COUNT = 3;
inline constexpr LevelName LEVELS[LEVEL_NAME_COUNT] = {
    {"easy", "Easy"}, {"medium", "Medium"}, {"difficult", "Difficult"}};

}  // namespace arkenta
