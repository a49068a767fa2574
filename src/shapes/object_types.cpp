#include "shapes/object_types.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/file_reader.h"
#include "shapes/data_folder.h"
#include "shapes/shape_storage.h"

namespace arkenta {

namespace {

// Everything comes from the solid's record.
constexpr ObjectTypeInfo object_type(int type) {
  const SolidRecord& r = SOLID_RECORDS[type];
  return {r.file_name,        r.face_count,       r.face_corners[0],
          r.points_per_face,  r.window.net_x_min, r.window.net_x_max,
          r.window.net_y_min, r.window.net_y_max, r.window.solid_half_width};
}

// One entry a record, however many there are.
struct ObjectTypeTable {
  ObjectTypeInfo types[TABLE_TYPE_COUNT];
};
constexpr ObjectTypeTable object_type_table() {
  ObjectTypeTable table{};
  for (int type = 0; type < TABLE_TYPE_COUNT; ++type) {
    table.types[type] = object_type(type);
  }
  return table;
}
constexpr ObjectTypeTable OBJECT_TYPE_TABLE = object_type_table();

}  // namespace

const ObjectTypeInfo (&object_types)[TABLE_TYPE_COUNT] =
    OBJECT_TYPE_TABLE.types;

uint8_t mark_sets[MARK_SET_GROUPS][MARK_SETS_PER_GROUP];
uint8_t face_codes[TABLE_TYPE_COUNT][COLOURINGS_PER_TYPE][FACE_SLOTS];
uint8_t questions[TABLE_TYPE_COUNT][LEVEL_COUNT][QUESTIONS_PER_LEVEL][3];
bool bank_ready[TABLE_TYPE_COUNT];

namespace {

// The sets each group of the shapes file describes.
int described_sets[MARK_SET_GROUPS];

// Reads a data file of the data folder, at most max_bytes of it. A pipe or a
// device would block or never end: it must be a regular file. False, with
// *failure, when it cannot be read; throws DataFileError when it is no
// regular file.
bool read_data_file(const char* file_name, size_t max_bytes, std::string* bytes,
                    ReadFailure* failure) {
  const std::string name = data_file_path(file_name);
  if (read_regular_file(name, max_bytes, bytes, failure)) return true;
  if (failure->kind != nullptr) {
    throw DataFileError(
        name, std::string("is ") + failure->kind + ", not a data file");
  }
  return false;
}

bool can_open(const char* name, std::string* problem) {
  std::string nothing;
  ReadFailure failure;
  if (read_data_file(name, 0, &nothing, &failure)) return true;
  if (problem != nullptr) *problem = failure.message;
  return false;
}

// The bytes of a data file, read one at a time or in blocks from the front.
struct ByteReader {
  const std::string& bytes;
  size_t at = 0;
  // The next byte, or EOF at the end.
  int next() {
    return at < bytes.size() ? static_cast<uint8_t>(bytes[at++]) : EOF;
  }
  // Copies the next size bytes to out; false (and nothing copied) when
  // fewer are left.
  bool take(void* out, size_t size) {
    if (bytes.size() - at < size) return false;
    std::memcpy(out, bytes.data() + at, size);
    at += size;
    return true;
  }
};

// Reads section 1 of the shapes file one byte at a time. Returns false when
// the file ends inside it. Sets beyond a group's 64 and bit numbers beyond 7
// are read past and add nothing.
bool read_mark_sets(ByteReader* file) {
  for (int group = 0; group < MARK_SET_GROUPS; ++group) {
    const int set_count = file->next();
    if (set_count == EOF) return false;
    described_sets[group] = std::min(set_count, MARK_SETS_PER_GROUP);
    for (int set = 0; set < set_count; ++set) {
      const int bit_count = file->next();
      if (bit_count == EOF) return false;
      for (int k = 0; k < bit_count; ++k) {
        const int bit = file->next();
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
  throw DataFileError(data_file_path(file_name), problem);
}

// Whether face code `code` on logical face `slot` of a type can be drawn: a
// patch names a set the file describes in the group of the face's corner
// count, made only of points the type stores.
bool face_code_drawable(int type, int slot, uint8_t code) {
  const int pattern = face_pattern(code);
  if (pattern < 2) return true;
  const ObjectTypeInfo& info = object_types[type];
  const int group = face_corners(type, FACE_MAP[type][slot]) - 3;
  const int set = pattern - 2;
  if (set >= described_sets[group]) return false;
  for (int bit = 0; bit < 8; ++bit) {
    if ((mark_sets[group][set] >> bit & 1) == 0) continue;
    if (bit >= RING_LENGTH[group] ||
        RING_ORDER[group][bit] >= info.points_per_face) {
      return false;
    }
  }
  return true;
}

// Every question of a type asks about three different colourings of the
// table, each of them drawable; anything else is a question nobody can
// answer, or one that paints from other memory. Returns what is wrong, or
// nullptr.
const char* question_problem(int type) {
  // A colouring number outside the table first: it would be read past.
  const uint8_t* bytes = &questions[type][0][0][0];
  for (size_t i = 0; i < sizeof questions[type]; ++i) {
    if (bytes[i] >= COLOURINGS_PER_TYPE) {
      return "is damaged: a question names a coloring of 200 or more";
    }
  }
  for (int level = 0; level < LEVEL_COUNT; ++level) {
    for (int q = 0; q < QUESTIONS_PER_LEVEL; ++q) {
      const uint8_t* c = questions[type][level][q];
      if (c[0] == c[1] || c[0] == c[2] || c[1] == c[2]) {
        return "is damaged: a question shows the same coloring twice";
      }
      for (int k = 0; k < 3; ++k) {
        for (int slot = 0; slot < object_types[type].face_count; ++slot) {
          if (!face_code_drawable(type, slot, face_codes[type][c[k]][slot])) {
            return "is damaged: a face names a patch it does not describe";
          }
        }
      }
    }
  }
  return nullptr;
}

// Points that cannot be shown: turned any way, a point stays at its
// distance from the origin, so a point farther out than every corner of the
// net's window (its height doubled, more than any stretch of the view) can
// never be seen, and a closed solid reaching beyond its slot's half width
// does not fit the slot. The renderer clips whatever remains.
void check_object_points(const ObjectTypeInfo& info) {
  const double x_reach = std::max(-info.net_x_min, info.net_x_max);
  const double y_reach = 2 * std::max(-info.net_y_min, info.net_y_max);
  const double net_reach2 = x_reach * x_reach + y_reach * y_reach;
  const double slot2 =
      static_cast<double>(info.solid_half_width) * info.solid_half_width;
  const size_t points =
      static_cast<size_t>(info.face_count) * info.points_per_face;
  for (int stage = 0; stage < FOLD_STAGE_COUNT; ++stage) {
    const Fixed* p = fold_stages[stage][0][0];
    for (size_t i = 0; i < points; ++i, p += 3) {
      double r2 = 0;
      for (int c = 0; c < 3; ++c) {
        const double v = p[c] / 65536.0;
        r2 += v * v;
      }
      if (r2 > net_reach2) {
        fail_on_data_file(info.file_name,
                          "is damaged: it holds points no view can show");
      }
      if (stage == FOLD_STAGE_COUNT - 1 && r2 > slot2) {
        fail_on_data_file(info.file_name,
                          "is damaged: its closed solid does not fit its slot");
      }
    }
  }
}

}  // namespace

bool data_files_present(std::string* problem) {
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    if (!can_open(object_types[type].file_name, problem)) return false;
  }
  return can_open(SHAPES_FILE_NAME, problem);
}

void load_shapes_file() {
  std::memset(mark_sets, 0, sizeof mark_sets);
  std::memset(face_codes, 0, sizeof face_codes);
  std::memset(questions, 0, sizeof questions);
  std::memset(described_sets, 0, sizeof described_sets);
  std::memset(bank_ready, 0, sizeof bank_ready);

  // The most the three sections can hold: every group with 255 sets of 255
  // bits, the face codes and the questions. Bytes after them are not read.
  constexpr size_t LARGEST = MARK_SET_GROUPS * (1 + 255 * (1 + 255)) +
                             SHAPES_FILE_CODE_BYTES +
                             SHAPES_FILE_QUESTION_BYTES;
  std::string bytes;
  ReadFailure failure;
  if (!read_data_file(SHAPES_FILE_NAME, LARGEST, &bytes, &failure)) {
    fail_on_data_file(SHAPES_FILE_NAME, "cannot be opened");
  }
  // A file cut short would leave zeros: questions nobody can answer.
  ByteReader file{bytes};
  const bool complete = read_mark_sets(&file) &&
                        file.take(face_codes, SHAPES_FILE_CODE_BYTES) &&
                        file.take(questions, SHAPES_FILE_QUESTION_BYTES);
  if (!complete) {
    fail_on_data_file(SHAPES_FILE_NAME,
                      "is incomplete: it is shorter than its three sections");
  }
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    if (const char* problem = question_problem(type)) {
      fail_on_data_file(SHAPES_FILE_NAME, problem);
    }
  }
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) bank_ready[type] = true;
}

void load_object_file(int16_t type) {
  const ObjectTypeInfo& info = object_types[type];
  const size_t points =
      static_cast<size_t>(info.face_count) * info.points_per_face;
  const size_t stage_bytes = points * 3 * sizeof(Fixed);
  // One byte more than the stages: a longer file is not one of ours.
  std::string bytes;
  ReadFailure failure;
  if (!read_data_file(info.file_name, FOLD_STAGE_COUNT * stage_bytes + 1,
                      &bytes, &failure)) {
    fail_on_data_file(info.file_name, "cannot be opened");
  }
  ByteReader file{bytes};
  for (int stage = 0; stage < FOLD_STAGE_COUNT; ++stage) {
    Fixed* block = fold_stages[stage][0][0];
    if (!file.take(block, stage_bytes)) {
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
  if (file.next() != EOF) {
    fail_on_data_file(info.file_name,
                      "is damaged: it holds more than 21 fold stages");
  }
  check_object_points(info);
}

std::string bank_file_name(int16_t type) {
  std::string name = SOLID_RECORDS[type].file_name;
  return name.replace(0, 5, "akbnk");
}

namespace {

// The bank's head, its mark sets, its face codes and its questions, each
// checked against the record and the shapes file. Returns what is wrong, or
// nullptr. It reports rather than throws: a bad bank only leaves its solid
// out.
const char* bank_problem(int16_t type, const std::string& path) {
  const ObjectTypeInfo& info = object_types[type];
  const size_t faces = static_cast<size_t>(info.face_count);
  // The head, the largest mark sets, the codes and the questions; one byte
  // more shows a longer file.
  constexpr size_t LARGEST_SETS = MARK_SET_GROUPS * (1 + 255 * (1 + 255));
  const size_t codes_bytes = COLOURINGS_PER_TYPE * faces;
  std::string bytes;
  ReadFailure failure;
  if (!read_regular_file(
          path,
          6 + faces + LARGEST_SETS + codes_bytes + sizeof questions[type] + 1,
          &bytes, &failure)) {
    return failure.kind != nullptr ? "is not a regular file"
                                   : "cannot be opened";
  }
  ByteReader file{bytes};
  char magic[4] = {};
  if (!file.take(magic, 4) || std::memcmp(magic, "AKBK", 4) != 0) {
    return "is not a question bank";
  }
  if (file.next() != 1) return "is of a format this program does not read";
  bool faces_match = file.next() == info.face_count;
  for (int n = 0; n < info.face_count && faces_match; ++n) {
    faces_match = file.next() == face_corners(type, FACE_MAP[type][n]);
  }
  if (!faces_match) return "is the bank of another solid";
  // The renderer draws every solid's patches from the shapes file's sets.
  constexpr const char* OTHER_SETS =
      "is damaged: its patches are not the shapes file's";
  for (int group = 0; group < MARK_SET_GROUPS; ++group) {
    const int set_count = file.next();
    if (set_count != described_sets[group]) return OTHER_SETS;
    for (int set = 0; set < set_count; ++set) {
      const int bit_count = file.next();
      if (bit_count == EOF) return OTHER_SETS;
      uint8_t bits = 0;
      for (int k = 0; k < bit_count; ++k) {
        const int bit = file.next();
        if (bit == EOF || bit > 7) return OTHER_SETS;
        bits |= static_cast<uint8_t>(1u << bit);
      }
      if (bits != mark_sets[group][set]) return OTHER_SETS;
    }
  }
  for (int c = 0; c < COLOURINGS_PER_TYPE; ++c) {
    if (!file.take(face_codes[type][c], faces)) {
      return "is incomplete: it ends inside its colorings";
    }
  }
  if (!file.take(questions[type], sizeof questions[type])) {
    return "is incomplete: it ends inside its questions";
  }
  if (file.next() != EOF) return "is damaged: it holds more than its questions";
  return question_problem(type);
}

}  // namespace

bool load_bank_file(int16_t type, std::string* problem) {
  bank_ready[type] = false;
  std::memset(face_codes[type], 0, sizeof face_codes[type]);
  std::memset(questions[type], 0, sizeof questions[type]);
  const std::string path = data_file_path(bank_file_name(type).c_str());
  if (const char* wrong = bank_problem(type, path)) {
    std::memset(face_codes[type], 0, sizeof face_codes[type]);
    std::memset(questions[type], 0, sizeof questions[type]);
    *problem = "The Arkenta data file " + path + " " + wrong + "; the " +
               SOLID_RECORDS[type].key + " is not offered";
    return false;
  }
  bank_ready[type] = true;
  return true;
}

void load_bank_files(std::vector<std::string>* problems) {
  for (int16_t type = OBJECT_TYPE_COUNT; type < TABLE_TYPE_COUNT; ++type) {
    std::string problem;
    if (!load_bank_file(type, &problem)) problems->push_back(problem);
  }
}

}  // namespace arkenta
