// The question bank as a test: every question its own set of candidates, no
// way to the answer without the net, levels graded by the difficulty score,
// mirror images among the difficult distractors.
#pragma once

#include <string>
#include <vector>

#include "data_files.h"
#include "type_analysis.h"

namespace arkenta::datagen {

// The most that the candidate most alike (or least alike) the other two may
// be the right one, over a solid's medium and difficult questions, and over
// those of all five solids together.
constexpr double MAX_SHORTCUT_SHARE = 0.36;
constexpr double MAX_POOLED_SHORTCUT_SHARE = 0.35;
// Difficult questions with a mirror-image distractor, and with a distractor
// of two folds or more (F >= 2), each solid must hold.
constexpr int MIN_MIRROR_QUESTIONS = 10;
constexpr int MIN_DEEP_FOLD_QUESTIONS = 3;

// One solid's questions with the looks of its colourings; `usable` false
// when its colourings could not all be drawn (its questions then go
// unchecked here).
struct BankType {
  const TypeAnalysis* analysis = nullptr;
  std::vector<Colouring> colourings;
  bool usable = false;
};

// Appends a failure for the first question that breaks each property and
// returns the table of measures per solid and level.
std::string check_question_bank(const std::vector<BankType>& types,
                                const ShapesData& shapes,
                                std::vector<std::string>* failures);

}  // namespace arkenta::datagen
