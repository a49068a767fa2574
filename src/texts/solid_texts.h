// What the screens and sheets show of the five solids and the three levels,
// in the language chosen. The record and the files keep the names of
// solids/solid_names.h ("hexahedron"); these are for people.
#pragma once

namespace arkenta {

const char* solid_name(int type);         // in a sentence: "hexahedron"
const char* solid_title(int type);        // as a heading: "Hexahedron"
const char* solid_sheet_title(int type);  // printed: "Hexahedron (cube)"
const char* level_name(int level);        // in a sentence: "difficult"
const char* level_title(int level);       // as a heading: "Difficult"

}  // namespace arkenta
