// Making the six data files.
#pragma once

#include <string>
#include <vector>

#include "data_files.h"
#include "net_layout.h"

namespace arkenta::datagen {

// The solids beyond the offered ones whose data the generator makes: each
// an object file and a bank file of its own.
constexpr int EXTRA_SOLID_COUNT = SOLID_RECORD_COUNT - OFFERED_SOLID_COUNT;

struct GeneratedData {
  NetPlan plans[OBJECT_TYPE_COUNT];
  ObjectData objects[OBJECT_TYPE_COUNT];
  ShapesData shapes;
  // Record OFFERED_SOLID_COUNT + i.
  std::vector<ObjectData> extra_objects;
  std::vector<SolidBank> extra_banks;
};

// Everything, from nothing but this program's source: the same every run.
GeneratedData generate_data();

// Writes the offered solids' object files and the shapes file into dir, and
// the other solids' object and bank files.
bool write_data_files(const GeneratedData& data, const std::string& dir,
                      std::string* error);

}  // namespace arkenta::datagen
