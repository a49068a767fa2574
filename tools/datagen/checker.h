// Proof that a set of data files is fit for the quiz: the geometry of every
// stage, everything on screen, the patches, the colourings and the fairness
// and difficulty of every question.
#pragma once

#include <string>
#include <vector>

#include "data_files.h"

namespace arkenta::datagen {

// Pixels every projected point keeps from its viewport's border.
constexpr int REQUIRED_MARGIN = 1;
// Frames of the question loop simulated point by point (100 full turns).
constexpr int CANDIDATE_FRAMES = 9000;

struct CheckReport {
  std::string summary;                // a few lines per type
  std::vector<std::string> failures;  // empty when everything holds
};

// The checks of one object file that need no shapes file: the closed solid
// (its faces, edges and turns), the fold stages (flat, not overlapping,
// rigid, hinged, smooth) and everything on screen.
CheckReport check_object_geometry(const ObjectData& data);
CheckReport check_data(const ObjectData objects[OBJECT_TYPE_COUNT],
                       const ShapesData& shapes);
// A solid beyond the offered ones: its object file and its bank, with the
// battery's limits for one solid.
CheckReport check_extra_solid(const ObjectData& data, const SolidBank& bank);
// The six files of the offered solids and the object and bank files of the
// others.
CheckReport check_data_files(const std::string& dir);

}  // namespace arkenta::datagen
