// What the tests of the record file share: the data folder inside a
// temporary folder of its own (not made yet: some tests make it, some see it
// made), and, after each test, the record, its storage and the file writer's
// fault hook as a test found them; answers to put in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "record/record_file.h"
#include "record/results_record.h"
#include "support/temp_folder.h"

namespace arkenta {

// An answer given `second` seconds after the start of 2026-12-01 (the days
// wrap after the 28th).
Result answer_at(int second, int type, int level, int question, int chosen,
                 const char* player);

class RecordFolderTest : public ::testing::Test {
 protected:
  // The temporary folder is /tmp/arkenta-<purpose>-XXXXXX.
  explicit RecordFolderTest(const std::string& purpose)
      : temp(purpose, TempFolder::Enter::NO) {}
  void SetUp() override { reset_record(); }
  void TearDown() override;

  std::filesystem::path record() const { return folder / RECORD_FILE_NAME; }
  // A run of the program starts on the record in `file`: it reads it.
  void start_run(RecordFile* file);
  // One run of the program: reads the record, adds the results, saves.
  bool save_run(RecordFile* file, const std::vector<Result>& results);

  const TempFolder temp;
  const std::filesystem::path& dir = temp.path();
  std::filesystem::path folder = dir / "data";
};

}  // namespace arkenta
