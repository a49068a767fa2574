// The bank against test-wise picks and partial solvers: no pick that looks
// at the candidates only beats chance by more than chance allows, each
// partial solver fares worse from easy to medium to difficult, and the first
// picture alone settles at most half of a solid's difficult questions.
#pragma once

#include <string>
#include <vector>

#include "bank_check.h"

namespace arkenta::datagen {

// The most a candidate-only pick may be right over one level of all five
// solids, and over one solid's questions.
constexpr double MAX_PICK_SHARE_LEVEL = 0.40;
constexpr double MAX_PICK_SHARE_SOLID = 0.43;
// The most of a solid's difficult questions the first frame alone settles.
constexpr double MAX_FIRST_FRAME_SETTLED = 0.5;

// Appends a failure per broken property (naming the solid, level and pick or
// solver) and returns the table of the battery's results.
// `pooled`: the types are the offered five, whose levels are also taken
// together; otherwise the level limit holds for each type's levels alone
// (call it with one type).
std::string check_test_wise(const std::vector<BankType>& types,
                            const ShapesData& shapes,
                            std::vector<std::string>* failures,
                            bool pooled = true);

}  // namespace arkenta::datagen
