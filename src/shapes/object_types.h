// The object types, the data-file check and the readers of the shapes
// file and of the object files.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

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

constexpr int OBJECT_TYPE_COUNT = SOLID_COUNT;
constexpr int FOLD_STAGE_COUNT = 21;
constexpr int MARK_SET_GROUPS = 3;
constexpr int MARK_SETS_PER_GROUP = 64;
constexpr int COLOURINGS_PER_TYPE = 200;
constexpr int FACE_SLOTS = 20;
constexpr int LEVEL_COUNT = LEVEL_NAME_COUNT;
constexpr int QUESTIONS_PER_LEVEL = 50;

extern const ObjectTypeInfo object_types[OBJECT_TYPE_COUNT];

extern uint8_t mark_sets[MARK_SET_GROUPS][MARK_SETS_PER_GROUP];
extern uint8_t face_codes[OBJECT_TYPE_COUNT][COLOURINGS_PER_TYPE][FACE_SLOTS];
extern uint8_t questions[OBJECT_TYPE_COUNT][LEVEL_COUNT][QUESTIONS_PER_LEVEL]
                        [3];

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

}  // namespace arkenta
