#include "support/record_folder.h"

#include "files/save_fault_hook.h"

namespace arkenta {

void RecordFolderTest::TearDown() {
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
