// The colourings and questions of the shapes file.
#pragma once

#include <vector>

#include "data_files.h"
#include "type_analysis.h"

namespace arkenta::datagen {

// Every question of a type has its own set of three colourings. The sets
// come from families of FAMILY_SIZE colourings, every three of a family one
// set, all members made alike from a hidden colouring so that none stands
// out: easy ones its faces spread anew, each without a colour of its own;
// medium ones small changes and the mirror image of one; difficult ones a
// colouring whose front is its own mirror image, a variant changed behind
// it, and the mirror images of both.
constexpr int FAMILY_SIZE = 4;
// The easy question the demonstration asks; it and the three before it are
// made first, as they always were, so that its colourings never change.
constexpr int DEMONSTRATION_QUESTION = 3;

// The difference (seen faces, see `difference`) every ordered pair of an
// easy or medium family keeps, and the most half a medium pair may have.
constexpr int EASY_MIN_DIFFERENCE = 3;
constexpr int MEDIUM_MIN_DIFFERENCE = 2;
constexpr int MEDIUM_MAX_DIFFERENCE = 4;
// One-change variants tried for a difficult family (the one the partial
// checks tell least is kept), and families tried (likewise).
constexpr int VARIANTS_TRIED = 12;
constexpr int DIFFICULT_FAMILIES_TRIED = 12;
// The faces in a hundred that are whole colours in a difficult colouring
// (of the solids with patches; the rest plain or patched).
constexpr int DIFFICULT_WHOLE_FACES = 70;
// The colours of an uneven colouring, drawn one of ten.
constexpr int UNEVEN_COLOURS[10] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 3};

// How sharply the choice of right answers holds down the pick that is right
// most often.
constexpr double BALANCE_SHARPNESS = 1.5;

// Fills the mark sets, face codes and questions of all five types from the
// analyses of their closed solids.
void build_question_bank(const std::vector<TypeAnalysis>& analyses,
                         ShapesData* shapes);
// The same for one solid beyond the offered ones, into its own bank.
void build_solid_bank(const TypeAnalysis& a, SolidBank* bank);

}  // namespace arkenta::datagen
