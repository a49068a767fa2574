#include "quiz/quiz_controller.h"

#include <random>

namespace arkenta {

namespace {
std::minstd_rand random_generator;
}

// Which of the question's colourings (0 the right one) each slot shows.
const uint8_t CANDIDATE_ORDERS[6][3] = {
    {0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {2, 0, 1}, {1, 2, 0}, {2, 1, 0},
};

void seed_random(uint32_t seed) { random_generator.seed(seed); }

int random_integer() { return static_cast<int>(random_generator() >> 1); }

}  // namespace arkenta
