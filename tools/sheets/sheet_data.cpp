/*
 * Loads one solid through the program's own readers, checks that it is regular and that its net
 * folds up, and turns face codes into colours and patches. load_solid has to succeed first:
 * face_paint, face_code_of_record and colouring_looks read the global shapes tables it leaves
 * loaded. While it runs, it also changes the current directory and the global fold_stages, both
 * shared by the whole process, so two loads must not overlap.
 */
#include "sheet_data.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "geometry/renderer.h"
#include "net_edges.h"
#include "pc/adapter.h"
#include "shapes/data_folder.h"
#include "shapes/object_types.h"
#include "shapes/shape_storage.h"
#include "solids/solid_turns.h"
#include "texts/solid_texts.h"
#include "texts/text_catalog.h"

namespace arkenta::sheets {

namespace {

// The readers open their files in the current directory.
class InDirectory {
 public:
  // The old directory is noted before the change, since it cannot be asked for afterwards.
  explicit InDirectory(const std::string& dir) {
    std::error_code ignored;
    previous_ = std::filesystem::current_path(ignored);
    entered_ = chdir(dir.c_str()) == 0;
    // Saved at once, because later calls may overwrite errno; it means something only when
    // entered() is false.
    error_ = errno;
  }
  // Runs on every way out of the scope. A failure to go back is ignored, as a destructor has no
  // way to report it.
  ~InDirectory() {
    if (entered_ && !previous_.empty()) {
      std::error_code ignored;
      std::filesystem::current_path(previous_, ignored);
    }
  }
  bool entered() const { return entered_; }
  int error() const { return error_; }

 private:
  std::filesystem::path previous_;
  bool entered_ = false;
  int error_ = 0;
};

// Group g holds the sets for faces of g + 3 corners, the same indexing face_paint uses.
datagen::MarkSets all_mark_sets() {
  datagen::MarkSets sets;
  for (int g = 0; g < MARK_SET_GROUPS; ++g)
    sets[g].assign(mark_sets[g], mark_sets[g] + MARK_SETS_PER_GROUP);
  return sets;
}

// The data files that cannot be read, for the message.
std::string missing_data_files() {
  // The names are relative, so this must be called while the data folder is the current directory.
  std::string missing;
  for (int type = 0; type < OBJECT_TYPE_COUNT; ++type) {
    const char* name = object_types[type].file_name;
    if (access(name, R_OK) != 0)
      missing += std::string(missing.empty() ? "" : ", ") + name;
  }
  if (access(SHAPES_FILE_NAME, R_OK) != 0)
    missing += std::string(missing.empty() ? "" : ", ") + SHAPES_FILE_NAME;
  return missing;
}

}  // namespace

bool load_solid(const std::string& dir, int type, SolidData* solid,
                std::string* error) {
  // Stays in scope until the function returns, so each return below restores the caller's
  // directory.
  InDirectory in(dir);
  if (!in.entered()) {
    *error = fill_text(
        arkenta::text("cannot enter the data folder {folder}: {reason}"),
        {{"folder", dir}, {"reason", std::strerror(in.error())}});
    return false;
  }
  const ObjectTypeInfo& info = object_types[type];
  datagen::ObjectData data;
  data.reset(type);
  // The object reader fills this global table, so it must be allocated for the type before
  // load_object_file is called.
  fold_stages =
      alloc_table4(FOLD_STAGE_COUNT, info.face_count, info.points_per_face, 3);
  // A data file that is a folder, a pipe or a device is refused as a damaged
  // one is, by the program's own check.
  bool read = false;
  // A DataFileError is turned into the message here, so that control still reaches the release of
  // the table below.
  try {
    if (data_files_present()) {
      load_shapes_file();
      load_object_file(static_cast<int16_t>(type));
      read = true;
    } else {
      *error =
          // TRANSLATORS: {files} lists the data files' names.
          fill_text(arkenta::text("the data folder {folder} lacks {files}"),
                    {{"folder", dir}, {"files", missing_data_files()}});
    }
  } catch (const DataFileError& e) {
    *error = e.what();
  }
  // Copied out before the table is freed; everything after this works on `data` alone.
  if (read)
    for (int s = 0; s < FOLD_STAGE_COUNT; ++s)
      for (int f = 0; f < data.faces; ++f)
        for (int k = 0; k < data.points; ++k)
          for (int c = 0; c < 3; ++c)
            data.at(s, f, k, c) = fold_stages[s][f][k][c];
  free_table4(fold_stages);
  fold_stages = nullptr;
  if (!read) return false;

  // *solid is untouched up to here. A failure in the checks further down returns false with it
  // already filled, so callers must go by the result.
  solid->type = type;
  solid->faces = data.faces;
  solid->points = data.points;
  // Turns one fold stage from 16.16 fixed point into world units: 98304 becomes 1.5.
  auto stage = [&](int s) {
    std::vector<std::vector<Vec3>> p(data.faces,
                                     std::vector<Vec3>(data.points));
    for (int f = 0; f < data.faces; ++f)
      for (int k = 0; k < data.points; ++k)
        p[f][k] = {data.at(s, f, k, 0) / 65536.0, data.at(s, f, k, 1) / 65536.0,
                   data.at(s, f, k, 2) / 65536.0};
    return p;
  };
  solid->flat = stage(0);
  solid->closed = stage(FOLD_STAGE_COUNT - 1);
  // Set to 0 first, as the caller may pass a SolidData used before. All stored points count, not
  // just the corners.
  solid->circumradius = 0;
  for (const auto& face : solid->closed)
    for (Vec3 p : face)
      solid->circumradius = std::max(solid->circumradius, norm(p));
  // One edge stands for all of them, which holds only for the regular solid checked next.
  solid->edge = norm(solid->closed[0][1] - solid->closed[0][0]);
  solid->analysis = datagen::analyse_type(data);
  // The rotations found in the closed points must number what the type's record says; an edge of 0
  // means that two neighbouring corners coincide.
  if (static_cast<int>(solid->analysis.rotations.size()) !=
          SOLID_RECORDS[type].proper_turns ||
      solid->edge <= 0) {
    *error = fill_text(arkenta::text("The Arkenta data file {file} is damaged: "
                                     "its closed solid is not a regular "
                                     "{solid}"),
                       {{"file", info.file_name}, {"solid", solid_name(type)}});
    return false;
  }
  // Every mode draws the flat net: one that does not fold up into the solid
  // is refused here, whatever is made of it.
  NetEdges edges;
  // Only the verdict and the message matter here; the pairs themselves are dropped.
  return pair_net_edges(*solid, &edges, error);
}

// The mask keeps the index inside the 16 entries: 18 gives entry 2.
Rgb palette_colour(int index) {
  return rgb_of_palette_value(DEFAULT_PALETTE[index & 15]);
}

// A folder already given is accepted unchecked; load_solid reports one it cannot enter. An empty
// search result becomes ".", a path chdir can take.
bool find_data_folder(std::string* dir, std::string* problem) {
  if (!dir->empty()) return true;
  DataFolderChoice found;
  if (!search_data_folder(&found, problem)) return false;
  if (found.source == DataFolderSource::NOT_FOUND) {
    *problem = arkenta::text(
        "no data folder: give --data DIR or set ARKENTA_DATA_DIR (the "
        "current folder, the program's own folder and the installed one "
        "lack the six data files)");
    return false;
  }
  *dir = found.folder.empty() ? "." : found.folder;
  return true;
}

// Pattern 1 colours the whole face. Any other starts from palette entry 7, and from 2 up a patch
// is added, taken from mark set pattern - 2 of the group for the corner count: pattern 5 on a face
// of four corners reads mark_sets[1][3].
FacePaint face_paint(int type, int f, uint8_t code) {
  const int corners = face_corners(type, f);
  const int pattern = face_pattern(code);
  const Rgb colour = palette_colour(FACE_COLOURS[face_colour_slot(code)]);
  FacePaint paint{pattern == 1 ? colour : palette_colour(7),
                  {},
                  colour,
                  pattern == 1 ? face_colour_slot(code) : -1};
  if (pattern >= 2) {
    int16_t indices[8];
    const int16_t count =
        ring_point_indices(corners, SOLID_RECORDS[type].points_per_face,
                           mark_sets[corners - 3][pattern - 2], indices);
    paint.patch.assign(indices, indices + count);
    // Fewer than three points enclose no area, so such a face keeps texture -1, like a plain one.
    if (count >= 3) paint.texture = face_colour_slot(code);
  }
  return paint;
}

// Searches FACE_MAP backwards, from face record to logical face. 0 is also the answer when no
// entry matches.
int logical_face_of_record(int type, int face_record) {
  for (int n = 0; n < object_types[type].face_count; ++n)
    if (FACE_MAP[type][n] == face_record) return n;
  return 0;
}

// `colouring` indexes the table directly, so the caller checks its range first, as
// unanswerable_reason does.
uint8_t face_code_of_record(int type, int colouring, int face_record) {
  return face_codes[type][colouring][logical_face_of_record(type, face_record)];
}

bool colouring_looks(const SolidData& solid, int colouring,
                     datagen::Colouring* looks, std::string* why) {
  // Ordered by face record, not by logical face, to match the analysis made from the object file.
  std::vector<uint8_t> codes(solid.faces);
  for (int f = 0; f < solid.faces; ++f)
    codes[f] = face_code_of_record(solid.type, colouring, f);
  // All 64 sets of each group count: one the file does not describe is
  // empty and paints a plain face, as on the screen.
  std::string reason;
  if (datagen::colouring_of_codes(solid.analysis, codes, all_mark_sets(), looks,
                                  &reason))
    return true;
  *why = fill_text(arkenta::text("coloring {number} of the shapes file, "
                                 "{reason}"),
                   {{"number", std::to_string(colouring)}, {"reason", reason}});
  return false;
}

}  // namespace arkenta::sheets
