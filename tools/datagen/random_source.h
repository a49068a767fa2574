// A small deterministic random source (splitmix64): the same seed gives the
// same sequence on every compiler and library, unlike the standard
// distributions.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace arkenta::datagen {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1
  int below(int n) {
    return static_cast<int>(next() % static_cast<uint64_t>(n));
  }
  template <typename T>
  void shuffle(std::vector<T>& v) {
    for (size_t i = v.size(); i > 1; --i)
      std::swap(v[i - 1], v[below(static_cast<int>(i))]);
  }

 private:
  uint64_t state_;
};

}  // namespace arkenta::datagen
