/*
 * Turns the live question into key presses without sending them: entry 0 of the order row is the
 * right solid, and the bar is followed from its current slot.
 */
#include "support/quiz_answers.h"

#include <cstdio>
#include <cstdlib>

#include "platform/key_codes.h"
#include "quiz/quiz_controller.h"

namespace arkenta {

const Question& question_asked() {
  const Question* q = question_on_screen();
  if (q == nullptr) {
    std::fprintf(stderr, "no question is on the screen\n");
    std::abort();
  }
  return *q;
}

std::vector<BiosKey> keys_to_answer_right() {
  std::vector<BiosKey> keys;
  int slot = question_asked().selected_slot;
  while (CANDIDATE_ORDERS[question_asked().order_index][slot] != 0) {
    keys.push_back(KEY_DOWN);
    // The bar wraps: from slot 2 with the right solid in slot 1, two downs and Enter.
    slot = (slot + 1) % 3;
  }
  keys.push_back(KEY_ENTER);
  return keys;
}

std::vector<BiosKey> keys_to_answer_wrong() {
  std::vector<BiosKey> keys;
  if (CANDIDATE_ORDERS[question_asked().order_index]
                      [question_asked().selected_slot] == 0) {
    keys.push_back(KEY_DOWN);
  }
  keys.push_back(KEY_ENTER);
  return keys;
}

}  // namespace arkenta
