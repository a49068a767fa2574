// Practice decks and the composition of the scored quizzes, over many seeds
// of the quiz's pseudo-random generator.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "hosts/scripted_host.h"
#include "quiz/practice_decks.h"
#include "quiz/quiz_controller.h"
#include "quiz/quiz_plans.h"
#include "quiz/quiz_setup.h"
#include "solids/solid_names.h"

namespace arkenta {
namespace {

TEST(PracticeDecks, EveryDeckIsAllFiftyAndNoDeckStartsWithTheLastCard) {
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    seed_random(seed);
    reset_practice_decks();
    int previous = -1;
    for (int deck = 0; deck < 4; ++deck) {
      std::set<int> seen;
      for (int i = 0; i < QUESTIONS_PER_LEVEL; ++i) {
        const int q = next_practice_question(3, 2);
        ASSERT_GE(q, 0);
        ASSERT_LT(q, QUESTIONS_PER_LEVEL);
        if (i == 0) {
          ASSERT_NE(q, previous) << "seed " << seed;
        }
        EXPECT_TRUE(seen.insert(q).second) << "seed " << seed << " q " << q;
        previous = q;
      }
    }
  }
}

TEST(PracticeDecks, EachSolidAndLevelDealsFromItsOwnDeck) {
  seed_random(7);
  reset_practice_decks();
  std::set<int> easy_cube;
  for (int i = 0; i < 30; ++i) easy_cube.insert(next_practice_question(1, 0));
  // Dealing elsewhere in between takes nothing from this deck.
  for (int i = 0; i < 25; ++i) {
    next_practice_question(1, 1);
    next_practice_question(2, 0);
  }
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(easy_cube.insert(next_practice_question(1, 0)).second);
  }
  EXPECT_EQ(easy_cube.size(), 50u);
  EXPECT_EQ(practice_decks[1][0].next, QUESTIONS_PER_LEVEL);
  EXPECT_EQ(practice_decks[1][1].next, 25);
}

TEST(QuizPlans, QuizzesAskWhatTheirLevelPlansInAFairOrder) {
  for (int16_t level = 1; level <= QUIZ_LEVEL_COUNT; ++level) {
    std::set<std::vector<int>> orders;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
      seed_random(seed);
      QuizQuestion quiz[QUIZ_QUESTION_COUNT];
      compose_quiz(level, quiz);
      int count[OBJECT_TYPE_COUNT][LEVEL_COUNT] = {};
      std::set<std::vector<int>> asked;
      std::vector<int> order;
      for (int i = 0; i < QUIZ_QUESTION_COUNT; ++i) {
        const QuizQuestion& q = quiz[i];
        ASSERT_GE(q.type, 0);
        ASSERT_LT(q.type, OBJECT_TYPE_COUNT);
        ASSERT_GE(q.question, 0);
        ASSERT_LT(q.question, QUESTIONS_PER_LEVEL);
        ++count[q.type][q.level];
        EXPECT_TRUE(asked.insert({q.type, q.level, q.question}).second)
            << "level " << level << " seed " << seed << ": asked twice";
        if (i > 0) {
          EXPECT_NE(q.type, quiz[i - 1].type)
              << "level " << level << " seed " << seed << " place " << i;
        }
        order.push_back(q.type * 3 + q.level);
      }
      for (int t = 0; t < OBJECT_TYPE_COUNT; ++t) {
        for (int l = 0; l < LEVEL_COUNT; ++l) {
          ASSERT_EQ(count[t][l], QUIZ_PLANS[t].questions[level - 1][l])
              << "level " << level << " seed " << seed;
        }
      }
      orders.insert(order);
    }
    // Shuffled: many different orders, not one.
    EXPECT_GT(orders.size(), 100u) << "level " << level;
  }
}

// With the built bank loaded: no quiz shows a net, or any candidate's
// colouring, twice (a question's net is its right candidate's colouring).
TEST(QuizPlans, NoQuizShowsAColouringTwice) {
  ScriptedHost host;
  quiz_test::start_up_for_quiz(1);
  for (int16_t level = 1; level <= QUIZ_LEVEL_COUNT; ++level) {
    for (uint32_t seed = 1; seed <= 2000; ++seed) {
      seed_random(seed);
      QuizQuestion quiz[QUIZ_QUESTION_COUNT];
      compose_quiz(level, quiz);
      std::set<std::pair<int, int>> shown;
      for (const QuizQuestion& q : quiz) {
        for (uint8_t c : questions[q.type][q.level][q.question]) {
          ASSERT_TRUE(shown.insert({q.type, c}).second)
              << "quiz level " << level << " seed " << seed << ": "
              << SOLIDS[q.type].name << " colouring " << int{c}
              << " shown twice";
        }
      }
    }
  }
}

TEST(QuizPlans, ThePlansAreTheFiveQuizzes) {
  // Level 1: easy, tetrahedron 4, hexahedron 3, octahedron 3. Levels 2, 3
  // and 5: two of each solid at easy, medium, difficult. Level 4: one
  // medium and one difficult of each.
  const int per_level[QUIZ_LEVEL_COUNT][LEVEL_COUNT] = {
      {10, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 5, 5}, {0, 0, 10}};
  for (int q = 0; q < QUIZ_LEVEL_COUNT; ++q) {
    for (int l = 0; l < LEVEL_COUNT; ++l) {
      int sum = 0;
      for (int t = 0; t < OBJECT_TYPE_COUNT; ++t)
        sum += QUIZ_PLANS[t].questions[q][l];
      EXPECT_EQ(sum, per_level[q][l]) << "quiz " << q + 1 << " level " << l;
    }
  }
  EXPECT_EQ(QUIZ_PLANS[0].questions[0][0], 4);
  EXPECT_EQ(QUIZ_PLANS[3].questions[0][0] + QUIZ_PLANS[4].questions[0][0], 0);
  // Each row is its object type's solid.
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t)
    EXPECT_STREQ(QUIZ_PLANS[t].solid, SOLID_RECORDS[t].key);
}

// The Leitner schedule as a table: the first question asked is answered as
// the case says at each of its visits (right after the list runs out); every
// other question right at once. Where that first question comes back, over
// the first 60 questions.
TEST(PracticeBoxes, MissedQuestionsComeBackSoonRightOnesAfterTheUnseen) {
  struct Case {
    const char* what;
    std::vector<bool> first_question;
    std::vector<int> asked_at;
  };
  const Case cases[] = {
      // Right at once: box 2, seen again only once all 50 have been.
      {"right the first time", {true}, {0, 50}},
      // Missed: box 1, back after three other questions; then right: box 2,
      // after the unseen ones and the three box-2 questions answered before.
      {"missed once", {false, true}, {0, 4, 54}},
      {"missed twice", {false, false, true}, {0, 4, 8, 58}},
      // Each miss puts it back in box 1; the second try, right in the same
      // visit, is no first try and moves nothing.
      {"missed at every visit",
       {false, false, false, false, false},
       {0, 4, 8, 12, 16}},
  };
  for (const Case& c : cases) {
    seed_random(11);
    reset_practice_decks();
    reset_practice_boxes();
    int first = -1, visits = 0;
    std::vector<int> asked_at;
    for (int step = 0; step < 60; ++step) {
      const int16_t q = next_practice_question(2, 1);
      if (step == 0) first = q;
      bool right = true;
      if (q == first) {
        asked_at.push_back(step);
        if (visits < static_cast<int>(c.first_question.size()))
          right = c.first_question[visits];
        ++visits;
      }
      note_practice_answer(2, 1, q, true, right);
      // A miss is followed by the second try, right.
      if (!right) note_practice_answer(2, 1, q, false, true);
    }
    if (asked_at.size() > c.asked_at.size()) asked_at.resize(c.asked_at.size());
    EXPECT_EQ(asked_at, c.asked_at) << c.what;
  }
}

}  // namespace
}  // namespace arkenta
