/*
 * Reads on POSIX systems: the name is opened without waiting, the open descriptor is checked, and
 * the bytes are gathered in blocks of up to 64 KiB. The variable e carries the first failure
 * onward; once it is set, the later steps are skipped, and one close serves success and failure
 * alike.
 */
#include "files/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace arkenta {

namespace {

const char* kind_of_file(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

}  // namespace

bool read_regular_file(const std::string& path, size_t max_bytes,
                       std::string* text, ReadFailure* failure,
                       FileIdentity* identity, uint64_t from) {
  text->clear();
  // Not waiting on open: a FIFO at the name must not hang us.
  const int fd =
      open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // Kept at once, since the stat below may overwrite errno.
    const int e = errno;
    // A socket does not open at all: what is at the name says why.
    struct stat info;
    if (e != ENOENT && e != ENOTDIR && stat(path.c_str(), &info) == 0 &&
        !S_ISREG(info.st_mode))
      return read_failed(failure, path, EINVAL, kind_of_file(info.st_mode));
    return read_failed(failure, path, e);
  }
  struct stat info;
  int e = 0;
  const char* kind = nullptr;
  // Asked of the descriptor, not the name, so the answer holds for the file being read even if the
  // name is replaced meanwhile.
  if (fstat(fd, &info) != 0) {
    e = errno;
  } else if (!S_ISREG(info.st_mode)) {
    e = EINVAL;
    kind = kind_of_file(info.st_mode);
  } else if (from > 0 && lseek(fd, static_cast<off_t>(from), SEEK_SET) < 0) {
    e = errno;
  }
  if (e == 0 && identity != nullptr)
    *identity = {static_cast<uint64_t>(info.st_dev),
                 static_cast<uint64_t>(info.st_ino),
                 static_cast<uint64_t>(info.st_size)};
  char buffer[65536];
  // For max_bytes 100000 the blocks asked for are 65536 and then 34464; for 0 nothing is read.
  while (e == 0 && text->size() < max_bytes) {
    const size_t want = std::min(sizeof buffer, max_bytes - text->size());
    const ssize_t n = read(fd, buffer, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) e = errno;
    if (n <= 0) break;
    text->append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return e == 0 || read_failed(failure, path, e, kind);
}

}  // namespace arkenta
