#include "record/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "base/local_time.h"
#include "files/file_writer.h"
#include "record/record_os.h"

namespace arkenta {

namespace {

constexpr const char* LOCK_NAME = "results.lock";
// Another program holds the lock only while it writes a small file.
constexpr int LOCK_TRIES = 300;
// The record's last bytes that must be as they were for a read of what was
// added since to trust the rest.
constexpr size_t KNOWN_TAIL_BYTES = 256;

// "-YYYYMMDD-HHMMSS" after the local time now.
std::string stamp_now() {
  return local_time_text(std::time(nullptr), "-%Y%m%d-%H%M%S");
}

// The record's file, or a kept one, from byte `from` on: READ_ABSENT when
// there is none (or a missing folder on its way), READ_FAILED when it is no
// regular file or cannot be read (*failure says why, if given).
ReadStatus read_record_text(const std::string& path, size_t limit,
                            std::string* text, FileIdentity* identity = nullptr,
                            uint64_t from = 0, ReadFailure* failure = nullptr) {
  ReadFailure failed;
  if (read_regular_file(path, limit, text, &failed, identity, from))
    return READ_OK;
  if (failure != nullptr) *failure = failed;
  return failed.number == ENOENT || failed.number == ENOTDIR ? READ_ABSENT
                                                             : READ_FAILED;
}

}  // namespace

std::string default_record_folder() {
  const char* own = std::getenv("ARKENTA_DATA_HOME");
  // A variable that is set but empty counts as not set.
  if (own != nullptr && own[0] != '\0') return own;
  return data_home_folder();
}

RecordFile::RecordFile(std::string folder)
    : folder_(std::move(folder)), folder_known_(true) {}

RecordFile::~RecordFile() { end_update(); }

const std::string& RecordFile::folder() {
  // A flag rather than a test for an empty string: an empty answer is remembered too, and a folder
  // passed to the constructor is never looked up.
  if (!folder_known_) {
    folder_ = default_record_folder();
    folder_known_ = true;
  }
  return folder_;
}

// With an empty folder this would give a path at the root, such as "/results.txt". So location and
// read_all test the folder first, while the steps that keep or archive a text count on
// begin_update having succeeded.
std::string RecordFile::path_of(const char* name) {
  return folder() + RECORD_FOLDER_SEPARATOR + name;
}

std::string RecordFile::location() {
  if (folder().empty()) return no_data_home_message();
  return path_of(RECORD_FILE_NAME);
}

bool RecordFile::folder_ready() {
  if (folder().empty()) {
    failure_ = location();
    return false;
  }
  if (!make_folders(folder())) {
    failure_ = folder() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool RecordFile::begin_update() { return folder_ready() && take_lock(); }

bool RecordFile::take_lock() {
  const std::string lock = path_of(LOCK_NAME);
  std::string why;
  lock_ = open_lock(lock, &why);
  if (lock_ < 0) {
    failure_ = lock + ": " + why;
    return false;
  }
  int e = 0;
  for (int i = 0; i < LOCK_TRIES; ++i) {
    e = try_lock(lock_);
    if (e == 0) return true;
    if (e != EWOULDBLOCK && e != EINTR) break;
    pause_for_lock();
  }
  failure_ = e == EWOULDBLOCK ? lock + ": held by another program"
                              : lock + ": " + std::strerror(e);
  close_lock(lock_);
  lock_ = -1;
  return false;
}

void RecordFile::end_update() {
  if (lock_ < 0) return;
  close_lock(lock_);  // closing releases the lock
  lock_ = -1;
}

void RecordFile::remember(const FileIdentity& file, const std::string& text) {
  known_ = text.size() <= RECORD_MAX_BYTES;
  known_file_ = file;
  known_file_.size = text.size();
  known_tail_.assign(text,
                     text.size() - std::min(text.size(), KNOWN_TAIL_BYTES),
                     std::string::npos);
}

ReadStatus RecordFile::read_all(std::string* text) {
  text->clear();
  known_ = false;
  if (folder().empty()) return READ_ABSENT;
  // Outside an update, the lock keeps the read from meeting a line that
  // another program is adding; when it cannot be had (a read-only folder),
  // the record is read all the same.
  const bool locked_here = lock_ < 0 && take_lock();
  FileIdentity file;
  const ReadStatus status = read_record_text(path_of(RECORD_FILE_NAME),
                                             RECORD_MAX_BYTES + 1, text, &file);
  if (locked_here) end_update();
  if (status == READ_OK) remember(file, *text);
  return status;
}

bool RecordFile::read_added(std::string* added) {
  added->clear();
  if (!known_ || folder().empty()) return false;
  known_ = false;
  const bool locked_here = lock_ < 0 && take_lock();
  const uint64_t from = known_file_.size - known_tail_.size();
  std::string bytes;
  FileIdentity file;
  const ReadStatus status =
      read_record_text(path_of(RECORD_FILE_NAME), RECORD_MAX_BYTES + 1 - from,
                       &bytes, &file, from);
  if (locked_here) end_update();
  // Another file at the name (replaced by another program), one cut
  // shorter or changed in its last bytes: not the text known.
  if (status != READ_OK || file.device != known_file_.device ||
      file.number != known_file_.number || file.size < known_file_.size ||
      bytes.compare(0, known_tail_.size(), known_tail_) != 0 ||
      from + bytes.size() > RECORD_MAX_BYTES)
    return false;
  added->assign(bytes, known_tail_.size(), std::string::npos);
  known_ = true;
  known_file_.size = from + bytes.size();
  known_tail_.assign(bytes,
                     bytes.size() - std::min(bytes.size(), KNOWN_TAIL_BYTES),
                     std::string::npos);
  return true;
}

bool RecordFile::append(const std::string& lines) {
  if (!folder_ready()) return false;
  SaveFailure failure;
  if (!append_to_file(path_of(RECORD_FILE_NAME), lines, &failure)) {
    failure_ = failure.message;
    known_ = false;
    return false;
  }
  // Under the lock nothing else was added between: the text known grows by
  // the lines.
  if (known_) {
    known_file_.size += lines.size();
    known_tail_ += lines;
    if (known_tail_.size() > KNOWN_TAIL_BYTES)
      known_tail_.erase(0, known_tail_.size() - KNOWN_TAIL_BYTES);
  }
  return true;
}

bool RecordFile::keep_aside(std::string* kept_as) {
  const std::string record = path_of(RECORD_FILE_NAME);
  const std::string stamp = stamp_now();
  std::string whole;
  bool read = false;
  for (int n = 0; n < 100; ++n) {
    std::string aside = record + ".damaged" + stamp;
    if (n > 0) aside += '-' + std::to_string(n);
    // A second name for the same bytes (those of a link's target): the
    // record never goes missing.
    if (add_second_name(record, aside)) {
      *kept_as = aside;
      return true;
    }
    if (errno != EEXIST) {
      // Another file system, or one without links: a copy.
      if (!read &&
          !(read = read_record_text(record, SIZE_MAX, &whole) == READ_OK))
        break;
      SaveFailure failure;
      if (save_file(aside, whole, &failure, SAVE_NEW_ONLY)) {
        *kept_as = aside;
        return true;
      }
      if (failure.number != EEXIST) {
        failure_ = failure.message;
        return false;
      }
    }
  }
  failure_ = record + ": cannot be kept aside (" + std::strerror(errno) + ")";
  return false;
}

bool RecordFile::keep_old_version(std::string* kept_as) {
  std::string whole;
  ReadFailure unread;
  if (read_record_text(path_of(RECORD_FILE_NAME), std::string::npos, &whole,
                       nullptr, 0, &unread) != READ_OK) {
    failure_ = unread.message;
    return false;
  }
  SaveFailure failure;
  for (int n = 1; n < 100; ++n) {
    const std::string path =
        path_of("results.v1") +
        (n == 1 ? std::string() : '-' + std::to_string(n)) + ".txt";
    // Kept already when a save that followed was lost (a crash).
    std::string kept;
    if (save_file(path, whole, &failure, SAVE_NEW_ONLY) ||
        (failure.number == EEXIST &&
         read_record_text(path, std::string::npos, &kept) == READ_OK &&
         kept == whole)) {
      *kept_as = path;
      return true;
    }
    if (failure.number != EEXIST) break;
  }
  failure_ = failure.message;
  return false;
}

bool RecordFile::archive(const std::string& text, std::string* archived_as) {
  const std::string name = path_of(RECORD_FILE_NAME) + ".archive" + stamp_now();
  SaveFailure failure;
  for (int n = 0; n < 100; ++n) {
    const std::string path = n == 0 ? name : name + "-" + std::to_string(n);
    if (save_file(path, text, &failure, SAVE_NEW_ONLY)) {
      *archived_as = path;
      return true;
    }
    // Only a taken name is worth another try; a full disk, say, would fail the same way under the
    // next name.
    if (failure.number != EEXIST) break;
  }
  failure_ = failure.message;
  return false;
}

bool RecordFile::replace_all(const std::string& text) {
  if (!folder_ready()) return false;
  // A link at the record is followed: its target is replaced.
  known_ = false;
  SaveFailure failure;
  if (!save_file(path_of(RECORD_FILE_NAME), text, &failure)) {
    failure_ = failure.message;
    return false;
  }
  // The new file's identity, and that nothing is there beyond the text.
  std::string beyond;
  FileIdentity file;
  if (read_record_text(path_of(RECORD_FILE_NAME), 1, &beyond, &file,
                       text.size()) == READ_OK &&
      beyond.empty() && file.size == text.size())
    remember(file, text);
  return true;
}

}  // namespace arkenta
