// The colourings and questions of the shapes file.
#pragma once

#include <vector>

#include "data_files.h"
#include "type_analysis.h"

namespace arkenta::datagen {

// Every question of a type has its own set of three colourings. The sets
// come from families of FAMILY_SIZE colourings, every three of a family one
// set: easy families are one colouring's faces spread anew, medium ones two
// changes each, difficult ones a colouring, a one-change variant and the
// mirror images of both.
constexpr int FAMILY_SIZE = 4;
// The easy question the demonstration asks; it and the three before it are
// made first, as they always were, so that its colourings never change.
constexpr int DEMONSTRATION_QUESTION = 3;

// The difference (seen faces, see `difference`) every ordered pair of an
// easy or medium family keeps, and the most a medium variant has from its
// family's first colouring.
constexpr int EASY_MIN_DIFFERENCE = 3;
constexpr int MEDIUM_MIN_DIFFERENCE = 2;
constexpr int MEDIUM_MAX_DIFFERENCE = 4;
// One-change variants tried for a difficult family: the one that takes the
// most folds of the net to tell apart is kept.
constexpr int VARIANTS_TRIED = 12;
// Every other difficult family has mirror-symmetric patches only, so that
// telling its mirror images apart takes several faces; the best of this
// many by the folds it takes is kept.
constexpr int SYMMETRIC_FAMILIES_TRIED = 20;

// Fills the mark sets, face codes and questions of all five types from the
// analyses of their closed solids.
void build_question_bank(const std::vector<TypeAnalysis>& analyses,
                         ShapesData* shapes);

}  // namespace arkenta::datagen
