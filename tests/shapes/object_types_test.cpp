#include "shapes/object_types.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shapes/shape_storage.h"
#include "support/data_files.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace arkenta {
namespace {

constexpr size_t CODES_BYTES = SHAPES_FILE_CODE_BYTES;
constexpr size_t QUESTION_BYTES = SHAPES_FILE_QUESTION_BYTES;

// A face code of the pattern: every colour slot, patterns 0 and 1 only (no
// patch, which would need a mark set).
uint8_t code_at(size_t i) { return ((i * 7 + 3) % 256) & 0xC1; }

// Section 1 as given, then face codes and questions filled with a pattern
// that tells every offset apart (question bytes below 200, the three of a
// question different).
std::vector<uint8_t> shapes_file(const std::vector<uint8_t>& section1) {
  std::vector<uint8_t> bytes = section1;
  for (size_t i = 0; i < CODES_BYTES; ++i) bytes.push_back(code_at(i));
  for (size_t i = 0; i < QUESTION_BYTES; ++i) bytes.push_back((i * 11) % 199);
  return bytes;
}

void expect_sections_2_and_3_loaded() {
  EXPECT_EQ(face_codes[0][0][0], code_at(0));
  EXPECT_EQ(face_codes[1][2][3], code_at(4000 + 40 + 3));
  EXPECT_EQ(face_codes[4][199][19], code_at(4 * 4000 + 199 * 20 + 19));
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
  TempFolder dir{"shapes"};
  dir.write(SHAPES_FILE_NAME, shapes_file({0, 0, 0}));
  load_shapes_file();
  EXPECT_TRUE(mark_sets_all_zero());
  expect_sections_2_and_3_loaded();
}

TEST(ShapesFile, MarkSetsTakeTheUnionOfTheirBitsAndIgnoreTheRest) {
  TempFolder dir{"shapes"};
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

// A file cut short would leave zeros: questions with three identical
// candidates, faces without their patches.
TEST(ShapesFile, AFileShorterThanItsThreeSectionsIsRefused) {
  TempFolder dir{"shapes"};
  const std::vector<uint8_t> full = shapes_file({1, 1, 3, 0, 0});
  for (size_t cut : {size_t{0}, size_t{2}, size_t{5}, size_t{5 + 1000},
                     size_t{5 + 20000}, full.size() - 1}) {
    dir.write(SHAPES_FILE_NAME,
              std::vector<uint8_t>(full.begin(), full.begin() + cut));
    EXPECT_EQ(refusal(load_shapes_file),
              "The Arkenta data file akshapes.dat is incomplete: it is "
              "shorter than its three sections")
        << cut << " bytes";
  }
  dir.write(SHAPES_FILE_NAME, full);
  EXPECT_EQ(refusal(load_shapes_file), "");
  EXPECT_EQ(mark_sets[0][0], 0x08);
}

// Each case damages one question or face of a good file; type 4 (the
// icosahedron, triangles of three stored points) and type 1 (the cube).
TEST(ShapesFile, QuestionsNobodyCanAnswerOrDrawAreRefused) {
  TempFolder dir{"shapes"};
  // Group 0: set 0 the corners 0 and 2 (ring bits 4 and 2), set 1 a point
  // only six-point triangles store (ring bit 1 is point 5); group 1: one
  // set; group 2: none.
  const std::vector<uint8_t> section1 = {2, 2, 4, 2, 1, 1, 1, 1, 0, 0};
  const size_t codes_at = section1.size();
  const size_t questions_at = codes_at + CODES_BYTES;
  const auto question = [&](int type, int level, int q) {
    return questions_at + type * 450 + level * 150 + q * 3;
  };
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* problem;  // "" when the file is good
  };
  const Case cases[] = {
      {"good", [](std::vector<uint8_t>&) {}, ""},
      {"a question asks about one coloring twice",
       [&](std::vector<uint8_t>& b) {
         b[question(3, 0, 3) + 2] = b[question(3, 0, 3)];
       },
       "is damaged: a question shows the same coloring twice"},
      {"an unused level too",
       [&](std::vector<uint8_t>& b) {
         b[question(0, 2, 49) + 1] = b[question(0, 2, 49)];
       },
       "is damaged: a question shows the same coloring twice"},
      {"a patch the triangles have",
       [&](std::vector<uint8_t>& b) {
         b[codes_at + 4 * 4000 + b[question(4, 0, 3)] * 20 + 5] = 2;
       },
       ""},
      {"a patch of a set the file does not describe",
       [&](std::vector<uint8_t>& b) {
         b[codes_at + 1 * 4000 + b[question(1, 0, 0) + 1] * 20 + 0] = 3;
       },
       "is damaged: a face names a patch it does not describe"},
      {"a patch of a point the icosahedron does not store",
       [&](std::vector<uint8_t>& b) {
         b[codes_at + 4 * 4000 + b[question(4, 0, 3)] * 20 + 5] = 3;
       },
       "is damaged: a face names a patch it does not describe"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = shapes_file(section1);
    c.damage(bytes);
    dir.write(SHAPES_FILE_NAME, bytes);
    const std::string want =
        *c.problem
            ? std::string("The Arkenta data file akshapes.dat ") + c.problem
            : "";
    EXPECT_EQ(refusal(load_shapes_file), want) << c.what;
  }
}

TEST(ShapesFile, ColouringNumberOutsideTheTableIsRefused) {
  TempFolder dir{"shapes"};
  std::vector<uint8_t> bytes = shapes_file({0, 0, 0});
  bytes[3 + CODES_BYTES + 3 * 450 + 9 + 1] = 200;  // type 3, question 3
  dir.write(SHAPES_FILE_NAME, bytes);
  EXPECT_EQ(refusal(load_shapes_file),
            "The Arkenta data file akshapes.dat is damaged: a question names "
            "a coloring of 200 or more");

  bytes[3 + CODES_BYTES + 3 * 450 + 9 + 1] = 199;
  dir.write(SHAPES_FILE_NAME, bytes);
  load_shapes_file();
  EXPECT_EQ(questions[3][0][3][1], 199);
}

// Neither a folder nor a pipe nor a device is a data file: a pipe would
// block the program for good. Files that cannot be opened are named, with
// the system's reason.
TEST(DataFiles, OnlyRegularFilesAreDataFilesAndTheReasonIsGiven) {
  TempFolder dir{"shapes"};
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type)
    dir.write(object_types[type].file_name, {0});
  dir.write(SHAPES_FILE_NAME, {0});
  const std::string shapes = (dir.path() / SHAPES_FILE_NAME).string();
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* refusal;  // DataFileError, or "" for missing
    const char* reason;   // the system's reason when missing
  };
  const Case cases[] = {
      {"a folder", [&] { std::filesystem::create_directory(shapes); },
       "is a folder, not a data file", ""},
#ifndef _WIN32  // Windows has no pipes, devices or links at a file's name
      {"a pipe", [&] { ASSERT_EQ(mkfifo(shapes.c_str(), 0600), 0); },
       "is a pipe, not a data file", ""},
      {"a device",
       [&] { std::filesystem::create_symlink("/dev/zero", shapes); },
       "is a device, not a data file", ""},
      {"a dangling link",
       [&] { std::filesystem::create_symlink(shapes + ".gone", shapes); }, "",
       "No such file or directory"},
      {"a link loop", [&] { std::filesystem::create_symlink(shapes, shapes); },
       "", "Too many levels of symbolic links"},
#endif
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(shapes);
    c.make();
    std::string problem;
    bool present = true;
    const std::string refused =
        refusal([&] { present = data_files_present(&problem); });
    if (*c.refusal) {
      EXPECT_EQ(refused,
                std::string("The Arkenta data file akshapes.dat ") + c.refusal)
          << c.what;
    } else {
      EXPECT_EQ(refused, "") << c.what;
      EXPECT_FALSE(present) << c.what;
      EXPECT_EQ(problem, std::string("akshapes.dat: ") + c.reason) << c.what;
    }
  }
  std::filesystem::remove_all(shapes);
}

TEST(DataFiles, EveryOneOfTheSixMustOpen) {
  TempFolder dir{"shapes"};
  std::vector<const char*> names;
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type)
    names.push_back(object_types[type].file_name);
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

  // Coordinate c of point p of face f in stage s, in the little-endian file:
  // a value from -0.5 to 0.5 that tells the offsets apart.
  static Fixed coordinate(size_t i) {
    return static_cast<Fixed>((i * 2654435761u) & 0xFFFF) - 0x8000;
  }
  static std::vector<uint8_t> object_file(const ObjectTypeInfo& info,
                                          size_t stages) {
    std::vector<uint8_t> bytes;
    const size_t values = stages * info.face_count * info.points_per_face * 3;
    for (size_t i = 0; i < values; ++i) {
      const uint32_t v = static_cast<uint32_t>(coordinate(i));
      for (int k = 0; k < 4; ++k) bytes.push_back((v >> (8 * k)) & 0xFF);
    }
    return bytes;
  }
};

TEST_F(ObjectFileTest, ReadsEveryStageOfEveryType) {
  TempFolder dir{"shapes"};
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
            all_match &= fold_stages[s][f][p][c] == coordinate(i);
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
  TempFolder dir{"shapes"};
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

// Points no view can show would be drawn over the menus and the other
// slots; the file is refused when it is read.
TEST_F(ObjectFileTest, PointsNoViewCanShowAreRefused) {
  TempFolder dir{"shapes"};
  const ObjectTypeInfo& info = object_types[0];
  fold_stages =
      alloc_table4(FOLD_STAGE_COUNT, info.face_count, info.points_per_face, 3);
  const auto load = [] { load_object_file(0); };
  const size_t per_stage = info.face_count * info.points_per_face * 3 * 4;
  struct Case {
    size_t at;  // byte offset of the coordinate set
    double value;
    const char* problem;  // "" when the file is good
  };
  const Case cases[] = {
      {0, 0.4, ""},
      {per_stage * 5 + 4, 7.5, ""},  // far, but a view could show it
      {per_stage * 5 + 4, 100.0, "it holds points no view can show"},
      {per_stage * 20 + 8, 1.2, ""},
      {per_stage * 20 + 8, 1.7, "its closed solid does not fit its slot"},
      {per_stage * 19 + 8, 1.7, ""},  // folding, not yet closed
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = object_file(info, FOLD_STAGE_COUNT);
    const uint32_t raw =
        static_cast<uint32_t>(static_cast<Fixed>(c.value * 65536));
    for (int k = 0; k < 4; ++k) bytes[c.at + k] = (raw >> (8 * k)) & 0xFF;
    dir.write(info.file_name, bytes);
    EXPECT_EQ(refusal(load),
              *c.problem ? std::string("The Arkenta data file akobj04.dat "
                                       "is damaged: ") +
                               c.problem
                         : "")
        << c.value << " at " << c.at;
  }
}

// The bank files of the solids beyond the shapes file's, read beside the
// shapes file the build makes.
class BankFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shapes file and every extra solid's bank, as the build made them.
    std::vector<std::string> names = {SHAPES_FILE_NAME};
    for (int16_t t = OBJECT_TYPE_COUNT; t < TABLE_TYPE_COUNT; ++t)
      names.push_back(bank_file_name(t));
    for (const std::string& name : names)
      std::filesystem::copy_file(run_folder() / name, dir_.path() / name);
    const std::string bank = read_file(run_folder() / "akbnk05.dat");
    bank_.assign(bank.begin(), bank.end());
    load_shapes_file();
    five_.assign(&face_codes[0][0][0],
                 &face_codes[0][0][0] + SHAPES_FILE_CODE_BYTES);
  }
  // Whether the shapes file's part of the tables is as it was read.
  bool five_untouched() const {
    return std::memcmp(five_.data(), face_codes, SHAPES_FILE_CODE_BYTES) == 0;
  }
  static bool tables_empty(int type) {
    const uint8_t* codes = &face_codes[type][0][0];
    const uint8_t* asked = &questions[type][0][0][0];
    return std::all_of(codes, codes + sizeof face_codes[type],
                       [](uint8_t b) { return b == 0; }) &&
           std::all_of(asked, asked + sizeof questions[type],
                       [](uint8_t b) { return b == 0; });
  }

  TempFolder dir_{"bank"};
  std::vector<uint8_t> bank_;
  std::vector<uint8_t> five_;
};

TEST_F(BankFileTest, ReadsTheBuiltBankIntoItsSolidsTables) {
  const int type = TRIANGULAR_PRISM;
  ASSERT_GE(type, OBJECT_TYPE_COUNT);
  EXPECT_EQ(bank_file_name(type), "akbnk05.dat");
  EXPECT_FALSE(bank_ready[type]);
  std::vector<std::string> problems;
  load_bank_files(&problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_TRUE(bank_ready[type]);
  // The codes and the questions are the file's last bytes.
  const int faces = object_types[type].face_count;
  const size_t asked_at = bank_.size() - sizeof questions[type];
  const size_t codes_at = asked_at - COLOURINGS_PER_TYPE * faces;
  bool codes_match = true;
  for (int c = 0; c < COLOURINGS_PER_TYPE; ++c) {
    for (int n = 0; n < FACE_SLOTS; ++n) {
      const uint8_t want = n < faces ? bank_[codes_at + c * faces + n] : 0;
      codes_match &= face_codes[type][c][n] == want;
    }
  }
  EXPECT_TRUE(codes_match);
  EXPECT_EQ(std::memcmp(questions[type], bank_.data() + asked_at,
                        sizeof questions[type]),
            0);
  EXPECT_TRUE(five_untouched());
  // Reading the shapes file again forgets the bank.
  load_shapes_file();
  EXPECT_FALSE(bank_ready[type]);
  EXPECT_TRUE(tables_empty(type));
}

TEST_F(BankFileTest, ADamagedOrMissingBankLeavesOnlyItsSolidOut) {
  const int type = TRIANGULAR_PRISM;
  const size_t asked_at = bank_.size() - sizeof questions[type];
  const size_t sets_at = 6 + object_types[type].face_count;
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>*)> damage;
    const char* problem;
  };
  const Case cases[] = {
      {"missing", nullptr, "cannot be opened"},
      {"another magic", [](auto* b) { (*b)[0] = 'X'; },
       "is not a question bank"},
      {"another format", [](auto* b) { (*b)[4] = 2; }, "of a format"},
      {"another solid's faces", [](auto* b) { (*b)[5] = 6; },
       "the bank of another solid"},
      {"a face's corners changed", [](auto* b) { (*b)[6] ^= 7; },
       "the bank of another solid"},
      {"other mark sets", [=](auto* b) { (*b)[sets_at] -= 1; },
       "patches are not the shapes file's"},
      {"cut inside the questions", [](auto* b) { b->pop_back(); },
       "ends inside its questions"},
      {"cut inside the colorings", [=](auto* b) { b->resize(asked_at - 1); },
       "ends inside its colorings"},
      {"a byte more", [](auto* b) { b->push_back(0); },
       "more than its questions"},
      {"the same coloring twice",
       [=](auto* b) { (*b)[asked_at + 1] = (*b)[asked_at]; },
       "the same coloring twice"},
      {"a coloring of 200", [=](auto* b) { (*b)[asked_at + 2] = 200; },
       "a coloring of 200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A good read first: a damaged file must not leave it behind.
    dir_.write("akbnk05.dat", bank_);
    std::string problem;
    ASSERT_TRUE(load_bank_file(type, &problem)) << problem;
    dir_.remove("akbnk05.dat");
    if (c.damage) {
      std::vector<uint8_t> bytes = bank_;
      c.damage(&bytes);
      dir_.write("akbnk05.dat", bytes);
    }
    std::vector<std::string> problems;
    load_bank_files(&problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("akbnk05.dat"), std::string::npos);
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("triangular-prism is not offered"),
              std::string::npos)
        << problems[0];
    EXPECT_EQ(problems[0].find('\n'), std::string::npos);
    EXPECT_FALSE(bank_ready[type]);
    EXPECT_TRUE(tables_empty(type));
    EXPECT_TRUE(five_untouched());
  }
}

TEST_F(BankFileTest, AFolderInPlaceOfTheBankIsReportedNotThrown) {
  dir_.remove("akbnk05.dat");
  std::filesystem::create_directory(dir_.path() / "akbnk05.dat");
  std::vector<std::string> problems;
  load_bank_files(&problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("not a regular file"), std::string::npos);
}

}  // namespace
}  // namespace arkenta
