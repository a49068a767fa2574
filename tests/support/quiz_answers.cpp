#include "support/quiz_answers.h"

#include "pc/key_codes.h"
#include "quiz/quiz_controller.h"

namespace arkenta {

std::vector<BiosKey> keys_to_answer_right() {
  std::vector<BiosKey> keys;
  int slot = selected_slot;
  while (CANDIDATE_ORDERS[order_index][slot] != 0) {
    keys.push_back(KEY_DOWN);
    slot = (slot + 1) % 3;
  }
  keys.push_back(KEY_ENTER);
  return keys;
}

std::vector<BiosKey> keys_to_answer_wrong() {
  std::vector<BiosKey> keys;
  if (CANDIDATE_ORDERS[order_index][selected_slot] == 0) {
    keys.push_back(KEY_DOWN);
  }
  keys.push_back(KEY_ENTER);
  return keys;
}

}  // namespace arkenta
