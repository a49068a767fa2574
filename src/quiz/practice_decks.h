// Practice questions come from shuffled decks, one per solid and level: no
// question comes again before all 50 of its deck have been asked, and a new
// deck never begins with the question the last one ended with. The decks
// live for the whole run.
//
// Missed questions come back, Leitner-style: each question of a solid and
// level sits in a box by how it was answered at the first try of each time
// it was asked. A miss puts it in box 1, which comes back after
// BOX_INTERVALS[1] more questions; each right first answer moves it one box
// up, and higher boxes wait ever longer. Boxes above 1 come back only once
// no question of the deck is left unseen.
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

// Box 0 holds the questions never answered.
constexpr int LEITNER_BOXES = 5;
// Questions answered since a question of each box was last answered before
// it is due again.
constexpr int32_t BOX_INTERVALS[LEITNER_BOXES + 1] = {0, 3, 8, 20, 45, 100};

struct PracticeBoxes {
  uint8_t box[QUESTIONS_PER_LEVEL];
  int32_t last_answered[QUESTIONS_PER_LEVEL];  // `answered` at that time
  int32_t answered;  // questions answered (first tries) of this solid, level
};
extern PracticeBoxes practice_boxes[OBJECT_TYPE_COUNT][LEVEL_COUNT];

// How far past its time question q is: 1 when just due.
double practice_overdue(const PracticeBoxes& boxes, int16_t q);
// Moves question q's box by a first answer.
void note_answer_in_boxes(PracticeBoxes* boxes, int16_t q, bool right);

// The question number (0-49) asked next of this solid and level: a missed
// one that is due, else the next unseen card of the deck (shuffling a new
// deck when it is used up), else the seen one most overdue.
int16_t next_practice_question(int16_t type, int16_t level);
// An answer to a practice question; only the first of each time it was
// asked moves its box.
void note_practice_answer(int16_t type, int16_t level, int16_t question,
                          bool first_try, bool right);
// Every deck used up and nothing dealt yet, as at program start.
void reset_practice_decks();
// Every question unseen (a new player).
void reset_practice_boxes();

}  // namespace arkenta
