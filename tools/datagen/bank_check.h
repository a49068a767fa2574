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
  // A solid beyond the offered ones: its own bank's questions and file.
  // Null for an offered solid, whose questions are the shapes file's (by
  // its place among the types).
  const uint8_t (*questions)[QUESTIONS_PER_LEVEL][3] = nullptr;
  std::string file;
};

// The questions of types[i], the solid its questions are of, and the file
// that holds them.
const uint8_t (
    *bank_questions(const std::vector<BankType>& types, size_t i,
                    const ShapesData& shapes))[QUESTIONS_PER_LEVEL][3];
int bank_solid(const std::vector<BankType>& types, size_t i);
std::string bank_file(const std::vector<BankType>& types, size_t i);

// Appends a failure for the first question that breaks each property and
// returns the table of measures per solid and level. `pooled`: the limits
// over all the types together hold too (the offered five).
std::string check_question_bank(const std::vector<BankType>& types,
                                const ShapesData& shapes,
                                std::vector<std::string>* failures,
                                bool pooled = true);

}  // namespace arkenta::datagen
