#include "quiz/quiz_plans.h"

#include <utility>

#include "quiz/quiz_controller.h"
#include "shapes/object_types.h"

namespace arkenta {

// Quiz 1 asks only of the three simplest solids; each later quiz asks two
// questions of every solid, a level harder each time.
const QuizPlanRow QUIZ_PLANS[OBJECT_TYPE_COUNT] = {
    {"tetrahedron", {{4, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 1, 1}, {0, 0, 2}}},
    {"hexahedron", {{3, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 1, 1}, {0, 0, 2}}},
    {"octahedron", {{3, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 1, 1}, {0, 0, 2}}},
    {"dodecahedron", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 1, 1}, {0, 0, 2}}},
    {"icosahedron", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 1, 1}, {0, 0, 2}}},
};

namespace {

// Whether `left` solids can still be put in a row with no solid twice in a
// row, the first of them not `before`: no solid may need more than every
// other place, and `before` not even the first place.
bool can_follow(const int left[OBJECT_TYPE_COUNT], int before) {
  int total = 0;
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t) total += left[t];
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t) {
    const int room = t == before ? total / 2 : (total + 1) / 2;
    if (left[t] > room) return false;
  }
  return true;
}

// The solid of each place: at each place a random one of the solids that
// keep the rest possible, each as likely as it has questions left.
void order_solids(int left[OBJECT_TYPE_COUNT],
                  int16_t types[QUIZ_QUESTION_COUNT]) {
  int before = -1;
  for (int place = 0; place < QUIZ_QUESTION_COUNT; ++place) {
    int weight[OBJECT_TYPE_COUNT] = {};
    int total = 0;
    for (int t = 0; t < OBJECT_TYPE_COUNT; ++t) {
      if (t == before || left[t] == 0) continue;
      --left[t];
      if (can_follow(left, t)) weight[t] = left[t] + 1;
      ++left[t];
      total += weight[t];
    }
    int pick = random_integer() % total;
    int t = 0;
    while (pick >= weight[t]) pick -= weight[t++];
    --left[t];
    types[place] = static_cast<int16_t>(t);
    before = t;
  }
}

}  // namespace

void compose_quiz(int16_t quiz_level,
                  QuizQuestion questions_asked[QUIZ_QUESTION_COUNT]) {
  auto plan = [quiz_level](int t, int level) {
    return QUIZ_PLANS[t].questions[quiz_level - 1][level];
  };

  // Each solid's levels, in a random order of their own.
  int levels_of[OBJECT_TYPE_COUNT][QUIZ_QUESTION_COUNT];
  int count_of[OBJECT_TYPE_COUNT] = {};
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t) {
    for (int level = 0; level < LEVEL_COUNT; ++level) {
      for (int k = 0; k < plan(t, level); ++k) {
        levels_of[t][count_of[t]++] = level;
      }
    }
    for (int i = count_of[t] - 1; i > 0; --i) {
      std::swap(levels_of[t][i], levels_of[t][random_integer() % (i + 1)]);
    }
  }

  int left[OBJECT_TYPE_COUNT];
  for (int t = 0; t < OBJECT_TYPE_COUNT; ++t) left[t] = count_of[t];
  int16_t types[QUIZ_QUESTION_COUNT];
  order_solids(left, types);

  // Questions of one solid and level without repetition: the front of a
  // partly shuffled list of the 50. A question whose net or candidates an
  // earlier question of the quiz showed is passed over while others are
  // left.
  uint8_t pool[OBJECT_TYPE_COUNT][LEVEL_COUNT][QUESTIONS_PER_LEVEL];
  int drawn[OBJECT_TYPE_COUNT][LEVEL_COUNT] = {};
  for (auto& of_type : pool) {
    for (auto& of_level : of_type) {
      for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
        of_level[q] = static_cast<uint8_t>(q);
      }
    }
  }
  bool shown[OBJECT_TYPE_COUNT][COLOURINGS_PER_TYPE] = {};
  auto fresh = [&](int t, int level, int q) {
    for (uint8_t c : questions[t][level][q]) {
      if (c < COLOURINGS_PER_TYPE && shown[t][c]) return false;
    }
    return true;
  };
  int used_of[OBJECT_TYPE_COUNT] = {};
  for (int place = 0; place < QUIZ_QUESTION_COUNT; ++place) {
    const int t = types[place];
    const int level = levels_of[t][used_of[t]++];
    uint8_t* list = pool[t][level];
    int& k = drawn[t][level];
    int fresh_left = 0;
    for (int i = k; i < QUESTIONS_PER_LEVEL; ++i) {
      fresh_left += fresh(t, level, list[i]);
    }
    int pick = random_integer() %
               (fresh_left > 0 ? fresh_left : QUESTIONS_PER_LEVEL - k);
    int at = k;
    for (;; ++at) {
      if (fresh_left > 0 && !fresh(t, level, list[at])) continue;
      if (pick-- == 0) break;
    }
    std::swap(list[k], list[at]);
    const int q = list[k++];
    for (uint8_t c : questions[t][level][q]) {
      if (c < COLOURINGS_PER_TYPE) shown[t][c] = true;
    }
    questions_asked[place] = {static_cast<int16_t>(t),
                              static_cast<int16_t>(level),
                              static_cast<int16_t>(q)};
  }
}

}  // namespace arkenta
