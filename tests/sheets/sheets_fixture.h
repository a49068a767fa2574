// The generated data files of the run folder, loaded once per type.
#pragma once

#include <gtest/gtest.h>

#include "shapes/object_types.h"
#include "sheet_data.h"

namespace arkenta::sheets {

inline const SolidData& generated_solid(int type) {
  static SolidData solids[OBJECT_TYPE_COUNT];
  static bool loaded[OBJECT_TYPE_COUNT] = {};
  if (!loaded[type]) {
    std::string error;
    EXPECT_TRUE(load_solid(ARKENTA_RUN_DIR, type, &solids[type], &error))
        << error;
    loaded[type] = true;
  }
  return solids[type];
}

}  // namespace arkenta::sheets
