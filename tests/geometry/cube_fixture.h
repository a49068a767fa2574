// A hand-made data set for the hexahedron: a cube laid out flat as a cross
// (stage 0), folded up round the origin (stage 20), and a shapes file whose
// colourings show every kind of face code.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/fixed_point.h"
#include "shapes/object_types.h"

namespace arkenta {
namespace cube_fixture {

struct V {
  double x, y, z;
};

// The four corners of a face, then the ring's extra points: the midpoints of
// the edges from corner 3 to 0, 0 to 1, 1 to 2 and 2 to 3 (points 4 to 7).
inline std::vector<V> square(V c0, V c1, V c2, V c3) {
  auto mid = [](V a, V b) {
    return V{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
  };
  return {c0, c1, c2, c3, mid(c3, c0), mid(c0, c1), mid(c1, c2), mid(c2, c3)};
}

inline std::vector<V> flat_square(double cx, double cy, double z) {
  return square({cx - 1, cy - 1, z}, {cx + 1, cy - 1, z}, {cx + 1, cy + 1, z},
                {cx - 1, cy + 1, z});
}

// Face records: 0 front (z = -R, towards the viewer), 1 back, 2 left,
// 3 right, 4 top, 5 bottom. R keeps every corner inside a slot.
constexpr double R = 0.75;
inline std::vector<std::vector<V>> folded_cube() {
  return {
      square({-R, -R, -R}, {R, -R, -R}, {R, R, -R}, {-R, R, -R}),
      square({-R, -R, R}, {-R, R, R}, {R, R, R}, {R, -R, R}),
      square({-R, -R, -R}, {-R, R, -R}, {-R, R, R}, {-R, -R, R}),
      square({R, -R, -R}, {R, -R, R}, {R, R, R}, {R, R, -R}),
      square({-R, R, -R}, {R, R, -R}, {R, R, R}, {-R, R, R}),
      square({-R, -R, -R}, {-R, -R, R}, {R, -R, R}, {R, -R, -R}),
  };
}

// The net: a cross, the front in the middle.
inline std::vector<std::vector<V>> flat_net() {
  return {flat_square(0, 0, 0), flat_square(4, 0, 0), flat_square(-2, 0, 0),
          flat_square(2, 0, 0), flat_square(0, 2, 0), flat_square(0, -2, 0)};
}

inline void put_fixed(std::vector<uint8_t>* bytes, double v) {
  const uint32_t raw = static_cast<uint32_t>(static_cast<Fixed>(v * 65536));
  for (int k = 0; k < 4; ++k) bytes->push_back((raw >> (8 * k)) & 0xFF);
}

inline std::vector<uint8_t> cube_object_file() {
  std::vector<std::vector<std::vector<V>>> stages(FOLD_STAGE_COUNT, flat_net());
  // Stage 1: the front lies behind the top where they overlap.
  stages[1][0] = flat_square(0, 0, 2);
  stages[1][4] = flat_square(0.5, 0.5, 1);
  stages[20] = folded_cube();
  std::vector<uint8_t> bytes;
  for (const auto& stage : stages) {
    for (const auto& face : stage) {
      for (const V& p : face) {
        put_fixed(&bytes, p.x);
        put_fixed(&bytes, p.y);
        put_fixed(&bytes, p.z);
      }
    }
  }
  return bytes;
}

// Logical faces of the hexahedron: record 0 shows logical face 2, record 1
// face 4, record 2 face 5, record 3 face 0, record 4 face 1, record 5 face 3.
constexpr int FRONT = 2, BACK = 4, LEFT = 5, RIGHT = 0, TOP = 1, BOTTOM = 3;

inline std::vector<uint8_t> cube_shapes_file(bool with_mark_sets) {
  std::vector<uint8_t> bytes;
  if (with_mark_sets) {
    // Group 1 set 0: corners 0, 1, 2 (the half of a face below its diagonal).
    bytes = {0, 1, 3, 0, 2, 4, 0};
  } else {
    bytes = {0, 0, 0};
  }
  uint8_t codes[COLOURINGS_PER_TYPE][FACE_SLOTS] = {};
  codes[0][FRONT] = 0x01;
  codes[0][BACK] = 0x81;
  codes[0][LEFT] = 0x00;
  codes[0][RIGHT] = 0xC1;
  codes[0][TOP] = 0x42;
  codes[0][BOTTOM] = 0x41;
  codes[1][FRONT] = 0xC1;
  codes[1][BACK] = 0x01;
  codes[2][FRONT] = 0x42;
  codes[2][BACK] = 0x00;
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    for (const auto& colouring : codes) {
      for (int slot = 0; slot < FACE_SLOTS; ++slot) {
        bytes.push_back(type == 1 ? colouring[slot] : 0);
      }
    }
  }
  // Every question asks about colourings 0, 1 and 2 (level 0, question 3
  // of the hexahedron is the one the quiz asks).
  std::vector<uint8_t> question_bytes(SHAPES_FILE_QUESTION_BYTES, 0);
  for (size_t i = 0; i < question_bytes.size(); ++i) question_bytes[i] = i % 3;
  bytes.insert(bytes.end(), question_bytes.begin(), question_bytes.end());
  return bytes;
}

}  // namespace cube_fixture
}  // namespace arkenta
