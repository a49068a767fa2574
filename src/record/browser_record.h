// The complete edition's record of results in the browser: the same text as
// the record file, kept by the program's side of the page (worker.js) in the
// browser's IndexedDB or, where that is missing or refuses, in the page's
// local storage, under one name. Each step is asked of that side and the
// program waits for its answer. A replace stores the whole text in one step
// and an append stores its lines in one step, so the stored text is always
// the old one or the new one. Other tabs are kept out from the re-read to
// the write by a lock of the browser's (a Web Lock). A text that cannot be
// read is copied to a name of its own before anything is written over it,
// named after the host's calendar; when the storage has no room for it, the
// page is handed it to offer for download.
#pragma once

#include <ctime>
#include <string>

#include "base/local_time.h"
#include "record/results_record.h"

namespace arkenta {

// The name of the record in the browser's storage.
constexpr const char* BROWSER_RECORD_NAME = "arkenta-results";

// The name a damaged record is kept under: the record's name with
// "-damaged-YYYYMMDD-HHMMSS" after the local time, and "-2", "-3" ... for
// the second and later tries (n) when that name is taken.
inline std::string damaged_record_key(std::time_t when, int n) {
  std::string key = std::string(BROWSER_RECORD_NAME) +
                    local_time_text(when, "-damaged-%Y%m%d-%H%M%S");
  if (n > 1) key += "-" + std::to_string(n);
  return key;
}

// The name the oldest results go under when the record reaches its limit:
// "-2", "-3" ... after it when that name is taken (two archives within a
// second).
inline std::string archive_record_key(std::time_t when, int n = 1) {
  std::string key = std::string(BROWSER_RECORD_NAME) +
                    local_time_text(when, "-archive-%Y%m%d-%H%M%S");
  if (n > 1) key += "-" + std::to_string(n);
  return key;
}

class BrowserRecord : public RecordStorage {
 public:
  // now: the host's calendar, for the names of kept texts.
  explicit BrowserRecord(std::time_t (*now)()) : now_(now) {}
  // Waits for the record's lock (a Web Lock, where the browser has them);
  // false when the program's side does not answer that it holds it.
  bool begin_update() override;
  void end_update() override;
  ReadStatus read_all(std::string* text) override;
  bool keep_aside(std::string* kept_as) override;
  // Under the record's name with "-v1" after it.
  bool keep_old_version(std::string* kept_as) override;
  bool archive(const std::string& text, std::string* archived_as) override;
  bool replace_all(const std::string& text) override;
  // The lines are stored beside the text in one step, not with it.
  bool append(const std::string& lines) override;
  // "in the browser's IndexedDB (arkenta-results)", or its local storage.
  std::string location() override;

 private:
  std::time_t (*now_)();
};

}  // namespace arkenta
