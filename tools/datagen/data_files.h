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

// One solid's colourings and questions beyond the offered five, kept in a
// bank file of its own (the shapes file holds the five's, and its size and
// the demonstration's reading of it stay as they are). Face codes are per
// logical face, as in the shapes file.
struct SolidBank {
  MarkSets sets;
  uint8_t face_codes[COLOURINGS_PER_TYPE][FACE_SLOTS] = {};
  uint8_t questions[LEVEL_COUNT][QUESTIONS_PER_LEVEL][3] = {};
};

// A bank file: "AKBK", the format (1), the face count F, the corners of
// each logical face (F bytes), the mark sets as in the shapes file, then
// 200 colourings of F face codes and the 150 questions of three colouring
// numbers, level by level. Nothing after.
inline constexpr uint8_t BANK_FILE_MAGIC[4] = {'A', 'K', 'B', 'K'};
constexpr uint8_t BANK_FILE_VERSION = 1;
// Its name is the shapes layer's bank_file_name: "akbnk05.dat" beside
// "akobj05.dat".
std::vector<uint8_t> bank_file_bytes(int type, const SolidBank& bank);
// Fails with a message naming the file when it cannot be read, is not a
// bank file of this format and solid, or has the wrong size.
bool read_bank_file(const std::string& dir, int type, SolidBank* bank,
                    std::string* error);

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
