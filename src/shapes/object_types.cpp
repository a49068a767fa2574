#include "shapes/object_types.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <string>

#include "shapes/shape_storage.h"

namespace arkenta {

const ObjectTypeInfo object_types[OBJECT_TYPE_COUNT] = {
    {"akobj04.dat", 4, 3, 6, -3.0f, 3.0f, -2.5f, 3.5f, 1.6f},
    {"akobj06.dat", 6, 4, 8, -4.0f, 6.0f, -5.0f, 5.0f, 2.0f},
    {"akobj08.dat", 8, 3, 6, -2.5f, 5.5f, -4.0f, 4.0f, 1.6f},
    {"akobj12.dat", 12, 5, 6, -8.0f, 11.0f, -10.0f, 9.0f, 4.0f},
    {"akobj20.dat", 20, 3, 3, -5.0f, 8.0f, -7.0f, 6.0f, 2.6f},
};

uint8_t mark_sets[MARK_SET_GROUPS][MARK_SETS_PER_GROUP];
uint8_t face_codes[OBJECT_TYPE_COUNT][COLOURINGS_PER_TYPE][FACE_SLOTS];
uint8_t questions[OBJECT_TYPE_COUNT][LEVEL_COUNT][QUESTIONS_PER_LEVEL][3];

namespace {

bool can_open(const char* name) {
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// Reads section 1 of the shapes file one byte at a time. Returns false when
// the file ends inside it. Sets beyond a group's 64 and bit numbers beyond 7
// are read past and add nothing.
bool read_mark_sets(std::FILE* file) {
  for (int group = 0; group < MARK_SET_GROUPS; ++group) {
    const int set_count = std::fgetc(file);
    if (set_count == EOF) return false;
    for (int set = 0; set < set_count; ++set) {
      const int bit_count = std::fgetc(file);
      if (bit_count == EOF) return false;
      for (int k = 0; k < bit_count; ++k) {
        const int bit = std::fgetc(file);
        if (bit == EOF) return false;
        if (set < MARK_SETS_PER_GROUP && bit < 8) {
          mark_sets[group][set] |= static_cast<uint8_t>(1u << bit);
        }
      }
    }
  }
  return true;
}

[[noreturn]] void fail_on_data_file(const char* file_name,
                                    const char* problem) {
  throw DataFileError(file_name, problem);
}

}  // namespace

bool data_files_present() {
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    if (!can_open(object_types[type].file_name)) return false;
  }
  return can_open(SHAPES_FILE_NAME);
}

void load_shapes_file() {
  std::memset(mark_sets, 0, sizeof mark_sets);
  std::memset(face_codes, 0, sizeof face_codes);
  std::memset(questions, 0, sizeof questions);

  std::FILE* file = std::fopen(SHAPES_FILE_NAME, "rb");
  if (file == nullptr) return;
  // A file that ends inside section 1 simply leaves the rest zero: the bulk
  // reads below then find nothing more.
  read_mark_sets(file);
  std::fread(face_codes, 1, sizeof face_codes, file);
  const size_t questions_read =
      std::fread(questions, 1, sizeof questions, file);
  std::fclose(file);

  // A colouring number outside the table would paint from other memory.
  const uint8_t* bytes = &questions[0][0][0][0];
  for (size_t i = 0; i < questions_read; ++i) {
    if (bytes[i] >= COLOURINGS_PER_TYPE) {
      fail_on_data_file(SHAPES_FILE_NAME,
                        "is damaged: a question names a colouring of 200 or "
                        "more");
    }
  }
}

void load_object_file(int16_t type) {
  const ObjectTypeInfo& info = object_types[type];
  std::FILE* file = std::fopen(info.file_name, "rb");
  if (file == nullptr) fail_on_data_file(info.file_name, "cannot be opened");

  const size_t points =
      static_cast<size_t>(info.face_count) * info.points_per_face;
  for (int stage = 0; stage < FOLD_STAGE_COUNT; ++stage) {
    Fixed* block = fold_stages[stage][0][0];
    const size_t read = std::fread(block, 3 * sizeof(Fixed), points, file);
    if (read != points) {
      std::fclose(file);
      fail_on_data_file(info.file_name,
                        "is incomplete: it holds fewer than 21 fold stages");
    }
    if constexpr (std::endian::native == std::endian::big) {
      for (size_t i = 0; i < points * 3; ++i) {
        const uint32_t v = static_cast<uint32_t>(block[i]);
        block[i] = static_cast<Fixed>((v >> 24) | ((v >> 8) & 0xFF00u) |
                                      ((v << 8) & 0xFF0000u) | (v << 24));
      }
    }
  }
  // A longer file is not one of ours: its stages would be misread.
  const bool longer = std::fgetc(file) != EOF;
  std::fclose(file);
  if (longer) {
    fail_on_data_file(info.file_name,
                      "is damaged: it holds more than 21 fold stages");
  }
}

}  // namespace arkenta
