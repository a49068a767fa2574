// The colourings and questions of the shapes file.
#pragma once

#include <vector>

#include "data_files.h"
#include "type_analysis.h"

namespace arkenta::datagen {

// Questions come from triples of colourings, TRIPLES_PER_LEVEL per level;
// question q of a level uses triple q % TRIPLES_PER_LEVEL with colouring
// (q / TRIPLES_PER_LEVEL) % 3 of it as the right answer.
constexpr int TRIPLES_PER_LEVEL = 22;

// The difference (seen faces, see `difference`) every ordered pair of a
// level's triple keeps: easy ones differ much, hard ones little.
constexpr int LEVEL_MIN_DIFFERENCE[3] = {3, 2, 1};
constexpr int LEVEL_MAX_DIFFERENCE[3] = {20, 4, 3};

// Fills the mark sets, face codes and questions of all five types from the
// analyses of their closed solids.
void build_question_bank(const std::vector<TypeAnalysis>& analyses,
                         ShapesData* shapes);

}  // namespace arkenta::datagen
