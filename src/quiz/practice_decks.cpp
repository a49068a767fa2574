#include "quiz/practice_decks.h"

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

int16_t next_practice_question(int16_t type, int16_t level) {
  PracticeDeck& deck = practice_decks[type][level];
  if (deck.next >= QUESTIONS_PER_LEVEL) shuffle(&deck);
  deck.last = deck.cards[deck.next++];
  return deck.last;
}

void reset_practice_decks() {
  for (auto& decks_of_type : practice_decks) {
    for (PracticeDeck& deck : decks_of_type) deck = USED_UP_DECK;
  }
}

}  // namespace arkenta
