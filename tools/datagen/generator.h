// Making the six data files.
#pragma once

#include <string>
#include <vector>

#include "data_files.h"
#include "net_layout.h"

namespace arkenta::datagen {

struct GeneratedData {
  NetPlan plans[OBJECT_TYPE_COUNT];
  ObjectData objects[OBJECT_TYPE_COUNT];
  ShapesData shapes;
};

// Everything, from nothing but this program's source: the same every run.
GeneratedData generate_data();

// Writes the offered solids' object files and the shapes file into dir.
bool write_data_files(const GeneratedData& data, const std::string& dir,
                      std::string* error);

}  // namespace arkenta::datagen
