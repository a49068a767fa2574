/*
 * Chooses the next practice question by combining shuffled decks with a record of how each
 * question was answered. next_practice_question tries a due miss first, then deals an unseen card,
 * and turns to the other answered questions only when no unseen one is left. Asking changes the
 * deck alone; the boxes move when note_practice_answer reports a first try, and that in turn
 * steers later picks. Both tables are global and indexed by type and level, which are not
 * range-checked here.
 */
#include "quiz/practice_decks.h"

#include <algorithm>
#include <utility>

#include "quiz/quiz_controller.h"

namespace arkenta {

namespace {

constexpr PracticeDeck USED_UP_DECK = {{}, QUESTIONS_PER_LEVEL, -1};

void shuffle(PracticeDeck* deck) {
  for (int i = 0; i < QUESTIONS_PER_LEVEL; ++i) {
    deck->cards[i] = static_cast<uint8_t>(i);
  }
  for (int i = QUESTIONS_PER_LEVEL - 1; i > 0; --i) {
    std::swap(deck->cards[i], deck->cards[random_integer() % (i + 1)]);
  }
  // The question just asked must not be asked again at once.
  if (deck->cards[0] == deck->last) {
    // The partner's index starts at 1, so the repeated card always leaves the front.
    std::swap(deck->cards[0],
              deck->cards[1 + random_integer() % (QUESTIONS_PER_LEVEL - 1)]);
  }
  deck->next = 0;
}

}  // namespace

// Decks start used up, so the first card of each shuffles its first deck.
PracticeDeck practice_decks[OBJECT_TYPE_COUNT][LEVEL_COUNT] = {
    {USED_UP_DECK, USED_UP_DECK, USED_UP_DECK},
    {USED_UP_DECK, USED_UP_DECK, USED_UP_DECK},
    {USED_UP_DECK, USED_UP_DECK, USED_UP_DECK},
    {USED_UP_DECK, USED_UP_DECK, USED_UP_DECK},
    {USED_UP_DECK, USED_UP_DECK, USED_UP_DECK},
};

PracticeBoxes practice_boxes[OBJECT_TYPE_COUNT][LEVEL_COUNT] = {};

namespace {

// The next card of the deck that was never answered; -1 when none is left.
int16_t deal_unseen(PracticeDeck& deck, const PracticeBoxes& boxes) {
  bool any = false;
  for (uint8_t b : boxes.box) any |= b == 0;
  if (!any) return -1;
  // Answered cards are dropped as they come up; this ends because a shuffled deck holds every
  // question and one is known to be in box 0.
  for (;;) {
    if (deck.next >= QUESTIONS_PER_LEVEL) shuffle(&deck);
    const int16_t card = deck.cards[deck.next++];
    if (boxes.box[card] == 0) return card;
  }
}

double overdue(const PracticeBoxes& boxes, int q) {
  return practice_overdue(boxes, static_cast<int16_t>(q));
}

}  // namespace

double practice_overdue(const PracticeBoxes& boxes, int16_t q) {
  // With 20 answered, a question in box 2 last answered at 12 gives 8 / 8 = 1, just due. Box 0 has
  // interval 0, so callers must pass answered questions only.
  return static_cast<double>(boxes.answered - boxes.last_answered[q]) /
         BOX_INTERVALS[boxes.box[q]];
}

void note_answer_in_boxes(PracticeBoxes* boxes, int16_t q, bool right) {
  uint8_t& box = boxes->box[q];
  // A first right answer skips to box 2, since box 1 marks a miss.
  if (!right)
    box = 1;
  else
    box = static_cast<uint8_t>(std::min(box == 0 ? 2 : box + 1, LEITNER_BOXES));
  boxes->last_answered[q] = ++boxes->answered;
}

int16_t next_practice_question(int16_t type, int16_t level) {
  PracticeDeck& deck = practice_decks[type][level];
  const PracticeBoxes& boxes = practice_boxes[type][level];
  // A missed question that is due: the one missed longest ago.
  int16_t pick = -1;
  for (int16_t q = 0; q < QUESTIONS_PER_LEVEL; ++q)
    if (boxes.box[q] == 1 && q != deck.last && overdue(boxes, q) >= 1 &&
        (pick < 0 || boxes.last_answered[q] < boxes.last_answered[pick]))
      pick = q;
  if (pick < 0) pick = deal_unseen(deck, boxes);
  // Every question seen: the lowest box that is due, else the most overdue.
  if (pick < 0) {
    for (int16_t q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
      if (q == deck.last) continue;
      if (pick < 0) {
        pick = q;
        continue;
      }
      const bool due = overdue(boxes, q) >= 1,
                 pick_due = overdue(boxes, pick) >= 1;
      // Due beats not due; among due ones the lower box wins, even if a higher box is further
      // overdue.
      if (due != pick_due ? due
          : due           ? boxes.box[q] < boxes.box[pick] ||
                      (boxes.box[q] == boxes.box[pick] &&
                       overdue(boxes, q) > overdue(boxes, pick))
                : overdue(boxes, q) > overdue(boxes, pick))
        pick = q;
    }
  }
  // Recorded for box picks too, so the next shuffle won't open with one.
  deck.last = pick;
  return pick;
}

void note_practice_answer(int16_t type, int16_t level, int16_t question,
                          bool first_try, bool right) {
  if (!first_try || question < 0 || question >= QUESTIONS_PER_LEVEL) return;
  note_answer_in_boxes(&practice_boxes[type][level], question, right);
}

void reset_practice_boxes() {
  for (auto& of_type : practice_boxes)
    for (PracticeBoxes& boxes : of_type) boxes = {};
}

void reset_practice_decks() {
  for (auto& decks_of_type : practice_decks) {
    for (PracticeDeck& deck : decks_of_type) deck = USED_UP_DECK;
  }
}

}  // namespace arkenta
