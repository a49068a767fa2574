/*
 * Builds dated answers and plays one run of the program against a record file: start_run reads,
 * add_result fills the record in memory, save_record writes. The record, its storage and the fault
 * hook outlive a single test, so TearDown resets them.
 */
#include "support/record_folder.h"

#include <cstdio>
#include <cstring>

#include "files/save_fault_hook.h"

namespace arkenta {

Result answer_at(int second, int type, int level, int question, int chosen,
                 const char* player) {
  Result r;
  r.kind = RESULT_ANSWER;
  char when[40];
  // 90061 seconds give 2026-12-02 01:01:01; 28 full days give the 1st again.
  std::snprintf(when, sizeof when, "2026-12-%02d %02d:%02d:%02d",
                1 + second / 86400 % 28, second / 3600 % 24, second / 60 % 60,
                second % 60);
  std::memcpy(r.when, when, sizeof r.when - 1);
  r.object_type = static_cast<int16_t>(type);
  r.level = static_cast<int16_t>(level);
  r.question = static_cast<int16_t>(question);
  r.chosen = static_cast<int16_t>(chosen);
  r.player = player;
  return r;
}

void RecordFolderTest::TearDown() {
  // The storage pointer is dropped, as a RecordFile local to the test body is gone by now.
  install_record_storage(nullptr);
  reset_record();
  save_fault_hook = nullptr;
  // A test may have taken the folder's permissions away: the temporary
  // folder is removed with everything in it.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add);
}

void RecordFolderTest::start_run(RecordFile* file) {
  reset_record();
  install_record_storage(file);
  read_record();
}

bool RecordFolderTest::save_run(RecordFile* file,
                                const std::vector<Result>& results) {
  start_run(file);
  for (const Result& r : results) add_result(r);
  return save_record();
}

}  // namespace arkenta
