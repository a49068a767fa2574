// The record of results as a file, "results.txt", in the folder where the
// user's data goes: $ARKENTA_DATA_HOME if set (the folder itself), else
// $XDG_DATA_HOME/arkenta, else ~/.local/share/arkenta (on Windows
// %APPDATA%\Arkenta).
//
// The record is a journal: each save adds its lines at the end and flushes
// them to the disk (a crash leaves at most the last line cut short, which
// the reader leaves out). It is written whole only through the file writer
// (a temporary file beside it, renamed over it, so that a crash leaves the
// old record or the new one), to upgrade, mend or archive; a symbolic link
// at its name is written through to its target. A version 1 record is kept
// as "results.v1.txt" before the first version 2 text replaces it. Updates
// and reads hold a lock on "results.lock" (never opened through a link) so
// that no program reads a line another is adding, and no two interleave.
// Results moved out of a record grown to its limit go to
// "results.txt.archive-YYYYMMDD-HHMMSS". The file's identity and size as
// last read or written are remembered, so that a save reads only what
// other programs added since.
#pragma once

#include <cstdint>
#include <string>

#include "record/record_os.h"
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
  // As "results.v1.txt" ("results.v1-2.txt" ... when that name is taken).
  bool keep_old_version(std::string* kept_as) override;
  bool archive(const std::string& text, std::string* archived_as) override;
  bool replace_all(const std::string& text) override;
  bool append(const std::string& lines) override;
  bool read_added(std::string* added) override;
  std::string location() override;

 private:
  const std::string& folder();
  // Makes the folder if need be; false, and why in failure_, if it cannot.
  bool folder_ready();
  std::string path_of(const char* name);
  // Takes the lock (waiting a while for another program); false, and why
  // in failure_, if it cannot be had.
  bool take_lock();
  // The record's text is now `text`, in the file read or written.
  void remember(const FileIdentity& file, const std::string& text);

  std::string folder_;
  bool folder_known_ = false;
  intptr_t lock_ = -1;  // the lock file's handle while an update is under way
  // The record as last read or written: which file, its size, and its last
  // bytes, which must still be there for it to count as the same text.
  bool known_ = false;
  FileIdentity known_file_;
  std::string known_tail_;
};

}  // namespace arkenta
