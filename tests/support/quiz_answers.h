// The keys that answer the question on view, worked out from where the bar
// stands and which slot holds the right solid.
#pragma once

#include <vector>

#include "platform/bios.h"
#include "quiz/quiz_controller.h"

namespace arkenta {

// The question on the screen; a test that asks for it between questions
// stops there, with a line on standard error.
const Question& question_asked();

// Moves the bar down to the right solid and answers.
std::vector<BiosKey> keys_to_answer_right();

// Answers with a wrong solid: the one under the bar, or the one below it.
std::vector<BiosKey> keys_to_answer_wrong();

}  // namespace arkenta
