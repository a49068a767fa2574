// The object types, the data-file check and the readers of the shapes
// file and of the object files.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "shapes/data_folder.h"
#include "solids/face_rings.h"
#include "solids/solid_names.h"

namespace arkenta {

// A data file that cannot be used. The readers throw it and leave the
// report to their caller; what() is the sentence the user reads ("The
// Arkenta data file akobj06.dat cannot be opened").
class DataFileError : public std::runtime_error {
 public:
  DataFileError(const std::string& file_name, const std::string& problem)
      : std::runtime_error("The Arkenta data file " + file_name + " " +
                           problem),
        file_name(file_name) {}
  std::string file_name;
};

// The quiz's view of an offered solid, from its record (solids/
// solid_records.h): its object file, its face records, and the windows its
// net and its candidates are drawn in.
struct ObjectTypeInfo {
  const char* file_name;
  int16_t face_count;
  // The corners of face record 0. The faces of a solid may differ: they
  // are walked face by face (face_corners).
  int16_t corners_per_face;
  int16_t points_per_face;
  float net_x_min;
  float net_x_max;
  float net_y_min;
  float net_y_max;
  float solid_half_width;
};

// The solids offered everywhere: the shapes file holds their colourings
// and questions.
constexpr int OBJECT_TYPE_COUNT = SOLID_COUNT;
// The tables hold every record: those after the shapes file's come from
// bank files of their own (load_bank_file).
constexpr int TABLE_TYPE_COUNT = SOLID_RECORD_COUNT;
constexpr int FOLD_STAGE_COUNT = 21;
constexpr int MARK_SET_GROUPS = 3;
constexpr int MARK_SETS_PER_GROUP = 64;
constexpr int COLOURINGS_PER_TYPE = 200;
constexpr int FACE_SLOTS = 20;
constexpr int LEVEL_COUNT = LEVEL_NAME_COUNT;
constexpr int QUESTIONS_PER_LEVEL = 50;

extern const ObjectTypeInfo (&object_types)[TABLE_TYPE_COUNT];

extern uint8_t mark_sets[MARK_SET_GROUPS][MARK_SETS_PER_GROUP];
extern uint8_t face_codes[TABLE_TYPE_COUNT][COLOURINGS_PER_TYPE][FACE_SLOTS];
extern uint8_t questions[TABLE_TYPE_COUNT][LEVEL_COUNT][QUESTIONS_PER_LEVEL][3];

// The part of face_codes and of questions the shapes file holds: the first
// OBJECT_TYPE_COUNT types.
constexpr size_t SHAPES_FILE_CODE_BYTES =
    sizeof face_codes[0] * OBJECT_TYPE_COUNT;
constexpr size_t SHAPES_FILE_QUESTION_BYTES =
    sizeof questions[0] * OBJECT_TYPE_COUNT;

// Whether the bank file of a type beyond the shapes file's was read whole
// (load_bank_files); the shapes file's types are always ready.
extern bool bank_ready[TABLE_TYPE_COUNT];

// What the bits of a mark set stand for: RING_ORDER (solids/face_rings.h),
// indexed by corners_per_face - 3.

// A face code: bits 0-5 the pattern, bits 6-7 the colour slot.
inline int face_pattern(uint8_t code) { return code & 0x3F; }
inline int face_colour_slot(uint8_t code) { return code >> 6; }

// True when all six data files of the data folder (data_folder.h) can be
// opened. Otherwise *problem (when given) names the first that cannot and
// says why. Throws DataFileError for a data file that is not a regular file
// (a folder, a pipe, a device).
bool data_files_present(std::string* problem = nullptr);
// Both throw DataFileError for a file that cannot be used.
void load_shapes_file();
void load_object_file(int16_t type);
// Reads the bank file of a type beyond the shapes file's ("akbnk05.dat"
// beside "akobj05.dat") into face_codes[type] and questions[type]. The
// shapes file is read first: the bank's mark sets must be the ones the
// renderer draws with. False, with the one line to report in *problem,
// for a file that cannot be used; the type's tables are left empty.
bool load_bank_file(int16_t type, std::string* problem);
// The bank file's name of a type: its object file's with "akobj" made
// "akbnk".
std::string bank_file_name(int16_t type);
// Reads every bank file, setting bank_ready. A solid whose bank cannot be
// used is not offered; each such file adds one line to *problems.
void load_bank_files(std::vector<std::string>* problems);

}  // namespace arkenta
