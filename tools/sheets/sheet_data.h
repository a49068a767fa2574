// One solid as the sheets draw it: read from the six data files with the
// program's own readers, its flat net and closed solid in world units, its
// rotations, and what each face code paints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "presentation/palette_rgba.h"
#include "solids/plane_polygons.h"
#include "solids/vec3.h"
#include "type_analysis.h"

namespace arkenta::sheets {

struct SolidData {
  int type = 0;
  // Of the type: face records and the points each one stores.
  int faces = 0, points = 0;
  // The corners of face record f.
  int corners(int f) const { return face_corners(type, f); }
  std::vector<std::vector<Vec3>> flat;    // stage 0: [face record][point]
  std::vector<std::vector<Vec3>> closed;  // stage 20
  double circumradius = 0;                // farthest closed point
  double edge = 0;                        // edge length of the closed solid
  datagen::TypeAnalysis analysis;         // its rotations
};

// The folder of the data files: *dir when given (--data), else the search of
// the program (ARKENTA_DATA_DIR, the current folder, the installed one).
// False with a one-line reason when there is none.
bool find_data_folder(std::string* dir, std::string* problem);

// Reads the six data files of dir: the shapes tables stay loaded in the
// shapes module for face_paint and the questions; the type's object file
// fills *solid. False, with a one-line reason, when a file is missing, is no
// regular file or is damaged, or the object file does not hold a regular
// solid of its type with a flat net that folds up into it.
bool load_solid(const std::string& dir, int type, SolidData* solid,
                std::string* error);

// What a face code paints, in the colours of the default palette: the face
// filled, then the patch (face-record points in ring order, none when
// empty), then the outline. texture: the colour slot (0-3) of the coloured
// part, the whole face when there is no patch; -1 for a plain gray face.
struct FacePaint {
  Rgb fill;
  std::vector<int> patch;
  Rgb patch_colour;
  int texture = -1;
};
// On face record f of the type: its patch is a set of its corner count's
// group.
FacePaint face_paint(int type, int f, uint8_t code);

// The face code colouring c gives face record f (through FACE_MAP).
uint8_t face_code_of_record(int type, int colouring, int face_record);
// The logical face (slot of a colouring) drawn on face record f.
int logical_face_of_record(int type, int face_record);

// The looks of colouring c per face record, for comparing colourings; false,
// with the reason, when a face code cannot be drawn as meant (a patch naming
// a point the type does not store).
bool colouring_looks(const SolidData& solid, int colouring,
                     datagen::Colouring* looks, std::string* why);

// Colour of a palette index (0-15) in the default palette.
Rgb palette_colour(int index);

}  // namespace arkenta::sheets
