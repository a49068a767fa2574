#include "record/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace arkenta {

void (*record_file_step_hook)(const char* step) = nullptr;

namespace {

constexpr const char* TEMP_NAME = "results.txt.new";
constexpr const char* LOCK_NAME = "results.lock";
// Another program holds the lock only while it writes a small file.
constexpr int LOCK_TRIES = 300;
constexpr useconds_t LOCK_RETRY_MICROSECONDS = 10000;

void step(const char* name) {
  if (record_file_step_hook != nullptr) record_file_step_hook(name);
}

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
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool write_all(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// A rename is on the disk only once its folder is.
void sync_folder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Copies a file byte for byte into a new file that must not exist yet.
bool copy_file(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) return false;
  const int out =
      open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    close(in);
    return false;
  }
  bool ok = true;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    if (!write_all(out, buffer, static_cast<size_t>(n))) {
      ok = false;
      break;
    }
  }
  ok = fsync(out) == 0 && ok;
  ok = close(out) == 0 && ok;
  close(in);
  if (!ok) unlink(to.c_str());
  return ok;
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

bool RecordFile::begin_update() {
  if (folder().empty() || !make_folders(folder())) return false;
  lock_fd_ =
      open(path_of(LOCK_NAME).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock_fd_ < 0) return false;
  for (int i = 0; i < LOCK_TRIES; ++i) {
    if (flock(lock_fd_, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    usleep(LOCK_RETRY_MICROSECONDS);
  }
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
  char buffer[65536];
  bool ok = true;
  while (text->size() <= RECORD_MAX_BYTES) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    text->append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  if (text->size() > RECORD_MAX_BYTES + 1) text->resize(RECORD_MAX_BYTES + 1);
  return ok ? READ_OK : READ_FAILED;
}

bool RecordFile::keep_aside(std::string* kept_as) {
  const std::string record = path_of(RECORD_FILE_NAME);
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  for (int n = 0; n < 100; ++n) {
    std::string aside = record + ".damaged-" + stamp;
    if (n > 0) aside += "-" + std::to_string(n);
    // A second name for the same bytes: the record never goes missing.
    if (link(record.c_str(), aside.c_str()) == 0 ||
        (errno != EEXIST && copy_file(record, aside))) {
      sync_folder(folder());
      *kept_as = aside;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool RecordFile::replace_all(const std::string& text) {
  if (folder().empty() || !make_folders(folder())) return false;
  const std::string temp = path_of(TEMP_NAME);
  const int fd =
      open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  step("temp-opened");
  const size_t half = text.size() / 2;
  bool ok = write_all(fd, text.data(), half);
  step("temp-half-written");
  ok = ok && write_all(fd, text.data() + half, text.size() - half);
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  step("temp-synced");
  if (!ok || rename(temp.c_str(), path_of(RECORD_FILE_NAME).c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  step("renamed");
  // The new record is in place; flushing the folder makes the rename last.
  sync_folder(folder());
  return true;
}

}  // namespace arkenta
