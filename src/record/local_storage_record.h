// The complete edition's record of results in the browser: the same text as
// the record file, kept in the page's local storage under one key; the
// page does each step for the program, which may run in a worker that
// cannot reach the storage itself. The whole text is read and replaced in one
// step each (local storage has no partial writes), so the stored text is always
// the old one or the new one. A text that cannot be read is copied to a key of
// its own before anything is written over it, named after the host's calendar;
// when the storage has no room for it, the page is handed it to offer for
// download.
#pragma once

#include <ctime>
#include <string>

#include "record/results_record.h"

namespace arkenta {

// The key of the record in the page's local storage.
constexpr const char* LOCAL_STORAGE_RECORD_KEY = "arkenta-results";

// The key a damaged record is kept under: the record's key with
// "-damaged-YYYYMMDD-HHMMSS" after the local time, and "-2", "-3" ... for
// the second and later tries (n) when that key is taken.
inline std::string damaged_record_key(std::time_t when, int n) {
  std::tm local;
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "-damaged-%Y%m%d-%H%M%S", &local);
  std::string key = std::string(LOCAL_STORAGE_RECORD_KEY) + stamp;
  if (n > 1) key += "-" + std::to_string(n);
  return key;
}

// The key the oldest results go under when the record reaches its limit.
inline std::string archive_record_key(std::time_t when) {
  std::tm local;
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "-archive-%Y%m%d-%H%M%S", &local);
  return std::string(LOCAL_STORAGE_RECORD_KEY) + stamp;
}

class LocalStorageRecord : public RecordStorage {
 public:
  // now: the host's calendar, for the names of kept texts.
  explicit LocalStorageRecord(std::time_t (*now)()) : now_(now) {}
  // A save runs from its read to its write while the program waits for each
  // step, so nothing else of the program comes in between.
  bool begin_update() override { return true; }
  void end_update() override {}
  ReadStatus read_all(std::string* text) override;
  bool keep_aside(std::string* kept_as) override;
  // Under the record's key with "-v1" after it.
  bool keep_old_version(std::string* kept_as) override;
  bool archive(const std::string& text, std::string* archived_as) override;
  bool replace_all(const std::string& text) override;
  std::string location() override;

 private:
  std::time_t (*now_)();
};

}  // namespace arkenta
