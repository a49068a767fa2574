// The record of results as a file, "results.txt", in the folder where the
// user's data goes: $ARKENTA_DATA_HOME if set (the folder itself), else
// $XDG_DATA_HOME/arkenta, else ~/.local/share/arkenta.
//
// A new text is written to "results.txt.new" beside the record, flushed to
// the disk and renamed over the record, and the folder is flushed too, so a
// crash at any moment leaves the old record or the new one, whole. Updates
// hold a lock on "results.lock" so two programs never interleave.
#pragma once

#include <string>

#include "record/results_record.h"

namespace arkenta {

constexpr const char* RECORD_FILE_NAME = "results.txt";

// The folder named by the environment; empty when it names none (no
// variable set, or relative paths only).
std::string default_record_folder();

class RecordFile : public RecordStorage {
 public:
  // The folder from the environment, looked up at first use.
  RecordFile() = default;
  explicit RecordFile(std::string folder);
  ~RecordFile() override;

  bool begin_update() override;
  void end_update() override;
  ReadStatus read_all(std::string* text) override;
  bool keep_aside(std::string* kept_as) override;
  bool replace_all(const std::string& text) override;
  std::string location() override;

 private:
  const std::string& folder();
  std::string path_of(const char* name);

  std::string folder_;
  bool folder_known_ = false;
  int lock_fd_ = -1;
};

// Steps of replace_all, for tests that end the process in the middle of
// one: "temp-opened", "temp-half-written", "temp-synced", "renamed".
extern void (*record_file_step_hook)(const char* step);

}  // namespace arkenta
