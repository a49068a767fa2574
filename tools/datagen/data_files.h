// The six data files in memory, their bytes, and their strict readers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shapes/object_types.h"

namespace arkenta::datagen {

// One object file: fold_stages of one solid (its record's index),
// [stage][face][point][coordinate].
struct ObjectData {
  int type = 0;
  int faces = 0;
  int points = 0;
  std::vector<int32_t> coords;

  // The corners of face record f (its first points).
  int corners(int f) const { return face_corners(type, f); }

  void reset(int object_type);
  int32_t& at(int stage, int face, int point, int c) {
    return coords[((stage * faces + face) * points + point) * 3 + c];
  }
  int32_t at(int stage, int face, int point, int c) const {
    return coords[((stage * faces + face) * points + point) * 3 + c];
  }
};

// The described mark sets of each group (as bit masks, in set order); a
// face's patches come from the group of its corner count.
using MarkSets = std::array<std::vector<uint8_t>, MARK_SET_GROUPS>;

// The shapes file: the described mark sets, the face codes and the
// questions.
struct ShapesData {
  MarkSets sets;
  uint8_t face_codes[OBJECT_TYPE_COUNT][COLOURINGS_PER_TYPE][FACE_SLOTS] = {};
  uint8_t questions[OBJECT_TYPE_COUNT][LEVEL_COUNT][QUESTIONS_PER_LEVEL][3] =
      {};
};

std::vector<uint8_t> object_file_bytes(const ObjectData& data);
std::vector<uint8_t> shapes_file_bytes(const ShapesData& data);

// Reading fails with a message naming the file when it cannot be read, has
// the wrong size or (shapes file) a section-1 entry out of range.
bool read_object_file(const std::string& dir, int type, ObjectData* data,
                      std::string* error);
bool read_shapes_file(const std::string& dir, ShapesData* data,
                      std::string* error);

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes,
                std::string* error);
bool read_file(const std::string& path, std::vector<uint8_t>* bytes,
               std::string* error);

}  // namespace arkenta::datagen
