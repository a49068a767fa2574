#include "record/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "files/file_writer.h"

namespace arkenta {

namespace {

constexpr const char* LOCK_NAME = "results.lock";
// Another program holds the lock only while it writes a small file.
constexpr int LOCK_TRIES = 300;
constexpr useconds_t LOCK_RETRY_MICROSECONDS = 10000;

bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

// Creates the folder and the folders above it that are missing, private to
// the user as the data-home convention asks.
bool make_folders(const std::string& folder) {
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat info;
  if (stat(folder.c_str(), &info) != 0) return false;
  if (S_ISDIR(info.st_mode)) return true;
  errno = ENOTDIR;
  return false;
}

// Appends what the descriptor holds, up to limit bytes or a little past
// them, and closes it. False when a read fails.
bool read_and_close(int fd, size_t limit, std::string* text) {
  char buffer[65536];
  bool ok = true;
  while (text->size() <= limit) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    text->append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return ok;
}

// The whole file, however long (a damaged record is kept aside whole).
bool read_whole(const std::string& path, std::string* text) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  return read_and_close(fd, std::string::npos - 1, text);
}

// "-YYYYMMDD-HHMMSS" after the local time now.
std::string stamp_now() {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &local);
  return stamp;
}

}  // namespace

std::string default_record_folder() {
  const char* own = std::getenv("ARKENTA_DATA_HOME");
  if (own != nullptr && own[0] != '\0') return own;
  // The convention ignores a relative data home.
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (absolute(data_home)) return std::string(data_home) + "/arkenta";
  const char* home = std::getenv("HOME");
  if (absolute(home)) return std::string(home) + "/.local/share/arkenta";
  return "";
}

RecordFile::RecordFile(std::string folder)
    : folder_(std::move(folder)), folder_known_(true) {}

RecordFile::~RecordFile() { end_update(); }

const std::string& RecordFile::folder() {
  if (!folder_known_) {
    folder_ = default_record_folder();
    folder_known_ = true;
  }
  return folder_;
}

std::string RecordFile::path_of(const char* name) {
  return folder() + "/" + name;
}

std::string RecordFile::location() {
  if (folder().empty())
    return "(no data folder: neither HOME nor XDG_DATA_HOME is set)";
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

bool RecordFile::begin_update() {
  if (!folder_ready()) return false;
  const std::string lock = path_of(LOCK_NAME);
  // Never through a link: a dangling one must not make a file where it
  // points.
  lock_fd_ = open(lock.c_str(),
                  O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
  if (lock_fd_ < 0) {
    failure_ = lock + ": " +
               (errno == ELOOP ? "a symbolic link, which is not followed"
                               : std::strerror(errno));
    return false;
  }
  for (int i = 0; i < LOCK_TRIES; ++i) {
    if (flock(lock_fd_, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    usleep(LOCK_RETRY_MICROSECONDS);
  }
  failure_ = errno == EWOULDBLOCK ? lock + ": held by another program"
                                  : lock + ": " + std::strerror(errno);
  close(lock_fd_);
  lock_fd_ = -1;
  return false;
}

void RecordFile::end_update() {
  if (lock_fd_ < 0) return;
  close(lock_fd_);  // closing releases the lock
  lock_fd_ = -1;
}

ReadStatus RecordFile::read_all(std::string* text) {
  text->clear();
  if (folder().empty()) return READ_ABSENT;
  // Not blocking on open: a FIFO in the record's place must not hang us.
  const int fd = open(path_of(RECORD_FILE_NAME).c_str(),
                      O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return errno == ENOENT || errno == ENOTDIR ? READ_ABSENT : READ_FAILED;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return READ_FAILED;
  }
  const bool ok = read_and_close(fd, RECORD_MAX_BYTES, text);
  if (text->size() > RECORD_MAX_BYTES + 1) text->resize(RECORD_MAX_BYTES + 1);
  return ok ? READ_OK : READ_FAILED;
}

bool RecordFile::keep_aside(std::string* kept_as) {
  const std::string record = path_of(RECORD_FILE_NAME);
  const std::string stamp = stamp_now();
  std::string whole;
  bool read = false;
  for (int n = 0; n < 100; ++n) {
    std::string aside = record + ".damaged" + stamp;
    if (n > 0) aside += "-" + std::to_string(n);
    // A second name for the same bytes (those of a link's target): the
    // record never goes missing.
    if (linkat(AT_FDCWD, record.c_str(), AT_FDCWD, aside.c_str(),
               AT_SYMLINK_FOLLOW) == 0) {
      sync_folder_of(aside);
      *kept_as = aside;
      return true;
    }
    if (errno != EEXIST) {
      // Another file system, or one without links: a copy.
      if (!read && !(read = read_whole(record, &whole))) break;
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
  if (!read_whole(path_of(RECORD_FILE_NAME), &whole)) {
    failure_ = path_of(RECORD_FILE_NAME) + ": " + std::strerror(errno);
    return false;
  }
  SaveFailure failure;
  for (int n = 1; n < 100; ++n) {
    const std::string path = path_of("results.v1") +
                             (n == 1 ? "" : "-" + std::to_string(n)) + ".txt";
    // Kept already when a save that followed was lost (a crash).
    std::string kept;
    if (save_file(path, whole, &failure, SAVE_NEW_ONLY) ||
        (failure.number == EEXIST && read_whole(path, &kept) &&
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
    if (failure.number != EEXIST) break;
  }
  failure_ = failure.message;
  return false;
}

bool RecordFile::replace_all(const std::string& text) {
  if (!folder_ready()) return false;
  // A link at the record is followed: its target is replaced.
  SaveFailure failure;
  if (save_file(path_of(RECORD_FILE_NAME), text, &failure)) return true;
  failure_ = failure.message;
  return false;
}

}  // namespace arkenta
