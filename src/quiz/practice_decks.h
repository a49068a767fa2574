// Practice questions come from shuffled decks, one per solid and level: no
// question comes again before all 50 of its deck have been asked, and a new
// deck never begins with the question the last one ended with. The decks
// live for the whole run.
#pragma once

#include <cstdint>

#include "shapes/object_types.h"

namespace arkenta {

struct PracticeDeck {
  uint8_t cards[QUESTIONS_PER_LEVEL];
  int16_t next;  // the next card to deal; QUESTIONS_PER_LEVEL when used up
  int16_t last;  // the card dealt last, -1 before the first
};

extern PracticeDeck practice_decks[OBJECT_TYPE_COUNT][LEVEL_COUNT];

// The question number (0-49) of the next card of the deck of this solid
// and level, shuffling a new deck when it is used up.
int16_t next_practice_question(int16_t type, int16_t level);
// Every deck used up and nothing dealt yet, as at program start.
void reset_practice_decks();

}  // namespace arkenta
