// The one table of names: what the program, its record of results and its
// tools call the solids offered and the three levels. Everything that names
// a solid or a level reads it here, so that a name is spelt once; what the
// solid is, is its record (solid_records.h), whose key is its name here.
#pragma once

#include <cstdint>

#include "solids/solid_records.h"

namespace arkenta {

struct SolidName {
  const char* name;         // in sentences and the record: "hexahedron"
  const char* title;        // as a heading: "Hexahedron"
  const char* sheet_title;  // on printed sheets: "Hexahedron (cube)"
};

constexpr int SOLID_COUNT = OFFERED_SOLID_COUNT;
inline constexpr SolidName SOLIDS[SOLID_COUNT] = {
    {"tetrahedron", "Tetrahedron", "Tetrahedron"},
    {"hexahedron", "Hexahedron", "Hexahedron (cube)"},
    {"octahedron", "Octahedron", "Octahedron"},
    {"dodecahedron", "Dodecahedron", "Dodecahedron"},
    {"icosahedron", "Icosahedron", "Icosahedron"},
};

struct LevelName {
  const char* name;   // in sentences and the record: "difficult"
  const char* title;  // as a heading or menu entry: "Difficult"
};

constexpr int LEVEL_NAME_COUNT = 3;
inline constexpr LevelName LEVELS[LEVEL_NAME_COUNT] = {
    {"easy", "Easy"}, {"medium", "Medium"}, {"difficult", "Difficult"}};

}  // namespace arkenta
