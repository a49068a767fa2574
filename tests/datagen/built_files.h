// The six data files the build generated, read once for the tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data_files.h"

namespace arkenta::datagen {

struct Files {
  ObjectData objects[OBJECT_TYPE_COUNT];
  ShapesData shapes;
};

inline const Files& built_files() {
  static Files files = [] {
    Files f;
    std::string error;
    for (int t = 0; t < OBJECT_TYPE_COUNT; ++t)
      EXPECT_TRUE(read_object_file(ARKENTA_RUN_DIR, t, &f.objects[t], &error))
          << error;
    EXPECT_TRUE(read_shapes_file(ARKENTA_RUN_DIR, &f.shapes, &error)) << error;
    return f;
  }();
  return files;
}

}  // namespace arkenta::datagen
