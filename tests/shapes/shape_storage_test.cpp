#include "shapes/shape_storage.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include "shapes/object_types.h"

namespace arkenta {
namespace {

TEST(ShapeStorage, FourIndexLayoutForEveryType) {
  for (const ObjectTypeInfo& info : object_types) {
    const int16_t faces = info.face_count;
    const int16_t points = info.points_per_face;
    Table4 t = alloc_table4(FOLD_STAGE_COUNT, faces, points, 3);
    Fixed* block = t[0][0][0];
    bool layout_ok = true;
    for (int s = 0; s < FOLD_STAGE_COUNT; ++s) {
      layout_ok &= t[s][0][0] == block + s * faces * points * 3;
      for (int f = 0; f < faces; ++f) {
        for (int p = 0; p < points; ++p) {
          // Row-major order with three coordinates to a point: with 6 faces of 4 points,
          // t[1][2][3] must be block + ((1 * 6 + 2) * 4 + 3) * 3, which is block + 105.
          layout_ok &= t[s][f][p] == block + ((s * faces + f) * points + p) * 3;
        }
      }
    }
    // The pieces: the middle and row tables are reached through first entries.
    layout_ok &= t[1] == t[0] + faces;
    layout_ok &= t[0][1] == t[0][0] + points;
    EXPECT_TRUE(layout_ok) << info.file_name;
    // Every element can be written and read back.
    for (int i = 0; i < FOLD_STAGE_COUNT * faces * points * 3; ++i)
      block[i] = i;
    // Each element holds its own flat index, so the last one reached through all four indices must
    // hold the element count less one.
    EXPECT_EQ(t[20][faces - 1][points - 1][2],
              FOLD_STAGE_COUNT * faces * points * 3 - 1);
    free_table4(t);
  }
}

TEST(ShapeStorage, ThreeIndexLayoutForEveryType) {
  for (const ObjectTypeInfo& info : object_types) {
    const int16_t faces = info.face_count;
    const int16_t points = info.points_per_face;
    Table3 t = alloc_table3(faces, points, 3);
    Fixed* block = t[0][0];
    bool layout_ok = t[1] == t[0] + points;
    for (int f = 0; f < faces; ++f) {
      for (int p = 0; p < points; ++p) {
        layout_ok &= t[f][p] == block + (f * points + p) * 3;
      }
    }
    EXPECT_TRUE(layout_ok) << info.file_name;
    free_table3(t);
  }
}

TEST(ShapeStorage, ManyRoundsOfEveryTypeDoNotGrowTheHeap) {
  auto round = [] {
    for (const ObjectTypeInfo& info : object_types) {
      Table4 stages = alloc_table4(FOLD_STAGE_COUNT, info.face_count,
                                   info.points_per_face, 3);
      Table3 points = alloc_table3(info.face_count, info.points_per_face, 3);
      free_table3(points);
      free_table4(stages);
    }
  };
  // Lets the allocator settle its arenas: one round takes its caches from
  // whatever the tests before left in them, the next leaves them as every
  // later round does.
  round();
  round();
#ifdef _WIN32
  GTEST_SKIP() << "Windows' allocator reports no heap figures";
#else
  const size_t before = mallinfo2().uordblks;
  if (before == 0) {
    GTEST_SKIP() << "this allocator reports no heap figures (a sanitizer "
                    "build checks for leaks itself)";
  }
  for (int i = 0; i < 2000; ++i) round();
  EXPECT_EQ(mallinfo2().uordblks, before);
#endif
}

// A death test matches only the child's stderr, so dup2 sends stdout there too, and the message is
// caught on either stream. The anchored pattern allows no other output.
TEST(ShapeStorageDeathTest, CountsThatCannotBeHeldEndTheProgram) {
  // The block of 32767 x 32767 x 3 elements would take about 12.9 GB.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        alloc_table3(32767, 32767, 3);
      },
      ::testing::ExitedWithCode(1),
      "^Not enough memory for shape storage \\(3\\)\n$");
  EXPECT_EXIT(
      {
        dup2(2, 1);
        alloc_table4(21, 32767, 32767, 3);
      },
      ::testing::ExitedWithCode(1),
      "^Not enough memory for shape storage \\(4\\)\n$");
  // A count that is not positive leaves no piece to find again.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        alloc_table4(21, 0, 6, 3);
      },
      ::testing::ExitedWithCode(1),
      "^Not enough memory for shape storage \\(4\\)\n$");
  EXPECT_EXIT(
      {
        dup2(2, 1);
        alloc_table3(-4, 6, 3);
      },
      ::testing::ExitedWithCode(1),
      "^Not enough memory for shape storage \\(3\\)\n$");
}

}  // namespace
}  // namespace arkenta
