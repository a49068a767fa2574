// Each question's difficulty score as the generator grades the bank: the
// larger of its two wrong candidates' scores, log2((s + 1) / (d + 1)) +
// 2 [mirror] + F + [open in the first frame], in twentieths (a byte each:
// the scores lie below 12). The bank is
// seeded, so the table is fixed; a test computes it again from the built
// data files and fails when the two part.
#pragma once

#include <cstdint>

#include "shapes/object_types.h"

namespace arkenta {

constexpr double QUESTION_SCORE_UNIT = 0.05;
extern const uint8_t QUESTION_SCORES[OBJECT_TYPE_COUNT][LEVEL_COUNT]
                                    [QUESTIONS_PER_LEVEL];

}  // namespace arkenta
