/*
 * Finds and makes the data folder, locks the record and hard-links files with POSIX calls. Failed
 * system calls are reported through errno or, from open_lock, as text. The lock belongs to the
 * open descriptor: it lasts from a try_lock that returns 0 until close_lock, and the lock file
 * stays on disk.
 */
#include "record/record_os.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "files/file_writer.h"

namespace arkenta {

namespace {

// 10 ms; the 300 tries of take_lock thus wait about 3 seconds.
constexpr useconds_t LOCK_RETRY_MICROSECONDS = 10000;

// An empty variable fails too, so it counts as unset.
bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::string data_home_folder() {
  // The convention ignores a relative data home.
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (absolute(data_home)) return std::string(data_home) + "/arkenta";
  const char* home = std::getenv("HOME");
  if (absolute(home)) return std::string(home) + "/.local/share/arkenta";
  return "";
}

const char* no_data_home_message() {
  return "(no data folder: neither HOME nor XDG_DATA_HOME is set)";
}

bool make_folders(const std::string& folder) {
  // "/a/b" makes "/a" at 2, then "/a/b" at 4; starting at 1 skips the empty name before the first
  // slash.
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // mkdir gives EEXIST for a plain file too, so the type is checked here.
  struct stat info;
  if (stat(folder.c_str(), &info) != 0) return false;
  if (S_ISDIR(info.st_mode)) return true;
  errno = ENOTDIR;
  return false;
}

intptr_t open_lock(const std::string& path, std::string* why) {
  // Never through a link: a dangling one must not make a file where it
  // points.
  const int fd = open(
      path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    *why = errno == ELOOP ? "a symbolic link, which is not followed"
                          : std::strerror(errno);
  }
  return fd;
}

int try_lock(intptr_t lock) {
  if (flock(static_cast<int>(lock), LOCK_EX | LOCK_NB) == 0) return 0;
  return errno;
}

void close_lock(intptr_t lock) { close(static_cast<int>(lock)); }

void pause_for_lock() { usleep(LOCK_RETRY_MICROSECONDS); }

bool add_second_name(const std::string& existing, const std::string& name) {
  // Without AT_SYMLINK_FOLLOW, Linux would link the symbolic link itself, not its target's bytes.
  if (linkat(AT_FDCWD, existing.c_str(), AT_FDCWD, name.c_str(),
             AT_SYMLINK_FOLLOW) != 0)
    return false;
  sync_folder_of(name);
  return true;
}

}  // namespace arkenta
