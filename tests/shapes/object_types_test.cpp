#include "shapes/object_types.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "shapes/data_dir.h"
#include "shapes/shape_storage.h"

namespace arkenta {
namespace {

constexpr size_t CODES_BYTES = sizeof face_codes;
constexpr size_t QUESTION_BYTES = sizeof questions;

// Section 1 as given, then face codes and questions filled with a pattern
// that tells every offset apart (question bytes kept below 200).
std::vector<uint8_t> shapes_file(const std::vector<uint8_t>& section1) {
  std::vector<uint8_t> bytes = section1;
  for (size_t i = 0; i < CODES_BYTES; ++i) bytes.push_back((i * 7 + 3) % 256);
  for (size_t i = 0; i < QUESTION_BYTES; ++i) bytes.push_back((i * 11) % 199);
  return bytes;
}

void expect_sections_2_and_3_loaded() {
  EXPECT_EQ(face_codes[0][0][0], 3);
  EXPECT_EQ(face_codes[1][2][3], ((4000 + 40 + 3) * 7 + 3) % 256);
  EXPECT_EQ(face_codes[4][199][19], ((4 * 4000 + 199 * 20 + 19) * 7 + 3) % 256);
  EXPECT_EQ(questions[2][1][3][2], (2 * 450 + 150 + 9 + 2) * 11 % 199);
  EXPECT_EQ(questions[4][2][49][2], (2249 * 11) % 199);
}

// The sentence a reader refuses its file with, or "" when it read it.
template <typename Read>
std::string refusal(Read read) {
  try {
    read();
  } catch (const DataFileError& error) {
    return error.what();
  }
  return "";
}

bool mark_sets_all_zero() {
  for (const auto& group : mark_sets) {
    for (uint8_t set : group) {
      if (set != 0) return false;
    }
  }
  return true;
}

TEST(ShapesFile, EmptyMarkSetSectionIsThreeZeroBytes) {
  DataDir dir;
  dir.write(SHAPES_FILE_NAME, shapes_file({0, 0, 0}));
  load_shapes_file();
  EXPECT_TRUE(mark_sets_all_zero());
  expect_sections_2_and_3_loaded();
}

TEST(ShapesFile, MarkSetsTakeTheUnionOfTheirBitsAndIgnoreTheRest) {
  DataDir dir;
  std::vector<uint8_t> section1 = {
      3,                 // group 0: three sets
      4, 2,   0,  2, 1,  // set 0: bits 2, 0, 2 again, 1
      3, 8,   31, 7,     // set 1: 8 and 31 add nothing, 7 does
      0,                 // set 2: empty
      1,                 // group 1: one set
      2, 200, 5,         // set 0: 200 adds nothing, 5 does
  };
  // Group 2: 66 sets; the two beyond the 64 a group holds are read past.
  section1.push_back(66);
  for (int s = 0; s < 66; ++s) {
    section1.push_back(1);
    section1.push_back(static_cast<uint8_t>(s % 8));
  }
  dir.write(SHAPES_FILE_NAME, shapes_file(section1));
  load_shapes_file();
  EXPECT_EQ(mark_sets[0][0], 0x07);
  EXPECT_EQ(mark_sets[0][1], 0x80);
  EXPECT_EQ(mark_sets[0][2], 0x00);
  EXPECT_EQ(mark_sets[0][3], 0x00);
  EXPECT_EQ(mark_sets[1][0], 0x20);
  EXPECT_EQ(mark_sets[1][1], 0x00);
  for (int s = 0; s < 64; ++s) EXPECT_EQ(mark_sets[2][s], 1 << (s % 8));
  expect_sections_2_and_3_loaded();
}

TEST(ShapesFile, ShortOrMissingFileLeavesZeros) {
  DataDir dir;
  // First a complete file, so that zeros afterwards come from the reset.
  const std::vector<uint8_t> full = shapes_file({1, 1, 3, 0, 0});
  dir.write(SHAPES_FILE_NAME, full);
  load_shapes_file();
  ASSERT_EQ(mark_sets[0][0], 0x08);

  // Ends inside section 2: the codes read so far stand, the rest is zero.
  dir.write(SHAPES_FILE_NAME,
            std::vector<uint8_t>(full.begin(), full.begin() + 5 + 1000));
  load_shapes_file();
  EXPECT_EQ(mark_sets[0][0], 0x08);
  EXPECT_EQ(face_codes[0][49][19], (999 * 7 + 3) % 256);
  EXPECT_EQ(face_codes[0][50][0], 0);
  EXPECT_EQ(face_codes[4][199][19], 0);
  EXPECT_EQ(questions[0][0][3][0], 0);

  // Ends inside section 1: what was read stands, everything else is zero.
  dir.write(SHAPES_FILE_NAME, {2, 1, 3, 2});
  load_shapes_file();
  EXPECT_EQ(mark_sets[0][0], 0x08);
  EXPECT_EQ(mark_sets[0][1], 0x00);
  EXPECT_EQ(face_codes[0][0][0], 0);

  dir.remove(SHAPES_FILE_NAME);
  load_shapes_file();
  EXPECT_TRUE(mark_sets_all_zero());
  EXPECT_EQ(face_codes[0][0][0], 0);
}

TEST(ShapesFile, ColouringNumberOutsideTheTableIsRefused) {
  DataDir dir;
  std::vector<uint8_t> bytes = shapes_file({0, 0, 0});
  bytes[3 + CODES_BYTES + 3 * 450 + 9 + 1] = 200;  // type 3, question 3
  dir.write(SHAPES_FILE_NAME, bytes);
  EXPECT_EQ(refusal(load_shapes_file),
            "The Arkenta data file akshapes.dat is damaged: a question names "
            "a colouring of 200 or more");

  bytes[3 + CODES_BYTES + 3 * 450 + 9 + 1] = 199;
  dir.write(SHAPES_FILE_NAME, bytes);
  load_shapes_file();
  EXPECT_EQ(questions[3][0][3][1], 199);
}

TEST(DataFiles, EveryOneOfTheSixMustOpen) {
  DataDir dir;
  std::vector<const char*> names;
  for (const ObjectTypeInfo& info : object_types)
    names.push_back(info.file_name);
  names.push_back(SHAPES_FILE_NAME);
  for (const char* name : names) dir.write(name, {0});
  EXPECT_TRUE(data_files_present());
  for (const char* name : names) {
    dir.remove(name);
    EXPECT_FALSE(data_files_present()) << name << " missing";
    dir.write(name, {0});
  }
}

class ObjectFileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    free_table4(fold_stages);
    fold_stages = nullptr;
  }

  // Coordinate c of point p of face f in stage s, in the little-endian file.
  static std::vector<uint8_t> object_file(const ObjectTypeInfo& info,
                                          size_t stages) {
    std::vector<uint8_t> bytes;
    const size_t values = stages * info.face_count * info.points_per_face * 3;
    for (size_t i = 0; i < values; ++i) {
      const uint32_t v = static_cast<uint32_t>(i * 2654435761u);
      for (int k = 0; k < 4; ++k) bytes.push_back((v >> (8 * k)) & 0xFF);
    }
    return bytes;
  }
};

TEST_F(ObjectFileTest, ReadsEveryStageOfEveryType) {
  DataDir dir;
  for (int16_t type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    const ObjectTypeInfo& info = object_types[type];
    dir.write(info.file_name, object_file(info, FOLD_STAGE_COUNT));
    fold_stages = alloc_table4(FOLD_STAGE_COUNT, info.face_count,
                               info.points_per_face, 3);
    load_object_file(type);
    bool all_match = true;
    for (int s = 0; s < FOLD_STAGE_COUNT; ++s) {
      for (int f = 0; f < info.face_count; ++f) {
        for (int p = 0; p < info.points_per_face; ++p) {
          for (int c = 0; c < 3; ++c) {
            const size_t i =
                ((s * info.face_count + f) * info.points_per_face + p) * 3 + c;
            all_match &=
                fold_stages[s][f][p][c] ==
                static_cast<Fixed>(static_cast<uint32_t>(i * 2654435761u));
          }
        }
      }
    }
    EXPECT_TRUE(all_match) << info.file_name;
    free_table4(fold_stages);
    fold_stages = nullptr;
  }
}

TEST_F(ObjectFileTest, ShortLongOrVanishedFileIsRefusedByName) {
  DataDir dir;
  const ObjectTypeInfo& info = object_types[3];
  std::vector<uint8_t> bytes = object_file(info, FOLD_STAGE_COUNT);
  bytes.pop_back();
  dir.write(info.file_name, bytes);
  fold_stages =
      alloc_table4(FOLD_STAGE_COUNT, info.face_count, info.points_per_face, 3);
  const auto load = [] { load_object_file(3); };
  EXPECT_EQ(refusal(load),
            "The Arkenta data file akobj12.dat is incomplete: it holds fewer "
            "than 21 fold stages");

  bytes.resize(bytes.size() + 2, 0xEE);  // one byte past the 21 stages
  dir.write(info.file_name, bytes);
  EXPECT_EQ(refusal(load),
            "The Arkenta data file akobj12.dat is damaged: it holds more than "
            "21 fold stages");

  dir.remove(info.file_name);
  EXPECT_EQ(refusal(load),
            "The Arkenta data file akobj12.dat cannot be opened");
}

}  // namespace
}  // namespace arkenta
