#include "files/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "files/save_steps.h"

namespace arkenta {

namespace {

constexpr const char* TEMP_SUFFIX = ".new";
// As many links as the kernel follows in one path.
constexpr int MAX_LINKS = 40;

// The temporary file of the save under way, for remove_unfinished_save.
char pending_temp[4096];
volatile std::sig_atomic_t pending = 0;

int fault(const char* step) { return save_fault(step); }

bool fail(SaveFailure* failure, const std::string& path, int number) {
  if (failure != nullptr) {
    failure->number = number;
    failure->message = path + ": " + std::strerror(number);
  }
  return false;
}

std::string folder_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes everything; 0 or the errno. The hook runs halfway through.
int write_all(int fd, std::string_view bytes, const char* step = "write") {
  return write_in_halves(
      bytes,
      [fd](const char* data, size_t size) -> long {
        for (;;) {
          const ssize_t n = write(fd, data, size);
          if (n >= 0) return static_cast<long>(n);
          if (errno != EINTR) return -errno;
        }
      },
      step);
}

// A file made read-only: no write permission for anyone (which root too is
// refused here), or none for this user.
bool read_only(const char* path, mode_t mode) {
  return (mode & 0222) == 0 || access(path, W_OK) != 0;
}

// What a name comes to once its links are followed.
struct Target {
  std::string path;         // the name to replace, or to write in place
  bool exists = false;      // a regular file is there
  mode_t mode = 0;          // its permissions
  bool in_place = false;    // neither a regular file nor a link: write into it
  int own_descriptor = -1;  // /dev/stdout and the like: this process's fd
};

// "/proc/self/fd/N" (what /dev/stdout and /dev/fd/N lead to): N, else -1.
int own_descriptor_of(const std::string& link_text) {
  constexpr std::string_view PREFIX = "/proc/self/fd/";
  if (link_text.compare(0, PREFIX.size(), PREFIX) != 0) return -1;
  const std::string digits = link_text.substr(PREFIX.size());
  if (digits.empty() || digits.size() > 6 ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  return std::atoi(digits.c_str());
}

// 0, or the errno that stops the save.
int find_target(const std::string& path, SaveMode mode, Target* target) {
  std::string at = path;
  for (int links = 0; links <= MAX_LINKS; ++links) {
    struct stat info;
    if (lstat(at.c_str(), &info) != 0) {
      if (errno != ENOENT) return errno;
      target->path = at;  // a new file (or a folder missing: create says)
      return 0;
    }
    if (mode == SAVE_NEW_ONLY) return EEXIST;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (S_ISREG(info.st_mode)) {
      if (read_only(at.c_str(), info.st_mode)) return EACCES;
      target->path = at;
      target->exists = true;
      target->mode = info.st_mode & 07777;
      return 0;
    }
    if (!S_ISLNK(info.st_mode)) {
      target->path = at;
      target->in_place = true;
      return 0;
    }
    char text[4096];
    const ssize_t n = readlink(at.c_str(), text, sizeof text - 1);
    if (n < 0) return errno;
    const std::string link(text, static_cast<size_t>(n));
    target->own_descriptor = own_descriptor_of(link);
    if (target->own_descriptor >= 0) {
      target->path = at;
      target->in_place = true;
      return 0;
    }
    at = link[0] == '/' ? link : folder_of(at) + "/" + link;
  }
  return ELOOP;
}

int write_in_place(const Target& target, std::string_view bytes) {
  // Standard output's own description keeps its position and append mode.
  const int fd =
      target.own_descriptor >= 0
          ? fcntl(target.own_descriptor, F_DUPFD_CLOEXEC, 0)
          : open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  int e = write_all(fd, bytes);
  if (close(fd) != 0 && e == 0 && errno != EINTR) e = errno;
  return e;
}

void forget_pending() { pending = 0; }

// Writes the temporary file and puts it in place; 0 or the errno.
int replace(const Target& target, std::string_view bytes, SaveMode mode) {
  const std::string temp = target.path + TEMP_SUFFIX;
  if (temp.size() >= sizeof pending_temp) return ENAMETOOLONG;
  if (const int e = fault("create")) return e;
  // A stale one (or a link at its name) goes; the link's target stays.
  if (unlink(temp.c_str()) != 0 && errno != ENOENT && errno != EISDIR &&
      errno != EPERM)
    return errno;
  const int fd =
      open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
           target.exists ? target.mode : 0666);
  if (fd < 0) return errno;
  std::memcpy(pending_temp, temp.c_str(), temp.size() + 1);
  pending = 1;
  // The umask applies to the mode given at creation: a replaced file keeps
  // its own permissions.
  if (target.exists) fchmod(fd, target.mode);
  int e = write_all(fd, bytes);
  if (e == 0) e = fault("sync");
  if (e == 0 && fsync(fd) != 0) e = errno;
  struct stat mine, named;
  if (e == 0 && (fstat(fd, &mine) != 0 || lstat(temp.c_str(), &named) != 0 ||
                 mine.st_ino != named.st_ino || mine.st_dev != named.st_dev))
    e = EBUSY;  // another save of the same name took the temporary file
  if (close(fd) != 0 && e == 0 && errno != EINTR) e = errno;
  if (e == 0) e = fault("rename");
  if (e == 0) {
    if (mode == SAVE_NEW_ONLY) {
      // A second name only if none is there yet, then the first goes.
      if (link(temp.c_str(), target.path.c_str()) != 0) e = errno;
      unlink(temp.c_str());
    } else if (rename(temp.c_str(), target.path.c_str()) != 0) {
      e = errno;
    }
  }
  if (e != 0) unlink(temp.c_str());
  forget_pending();
  if (e != 0) return e;
  // The file is in place and whole; a folder that cannot be flushed (some
  // file systems refuse) does not undo that.
  fault("folder-sync");
  sync_folder_of(target.path);
  return 0;
}

}  // namespace

bool save_file(const std::string& path, std::string_view bytes,
               SaveFailure* failure, SaveMode mode) {
  if (path.empty()) return fail(failure, path, ENOENT);
  Target target;
  int e = find_target(path, mode, &target);
  if (e == 0)
    e = target.in_place ? write_in_place(target, bytes)
                        : replace(target, bytes, mode);
  return e == 0 || fail(failure, path, e);
}

bool append_to_file(const std::string& path, std::string_view bytes,
                    SaveFailure* failure) {
  if (const int e = fault("append-open")) return fail(failure, path, e);
  const int fd = open(path.c_str(),
                      O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(failure, path, errno);
  struct stat info;
  int e = 0;
  if (fstat(fd, &info) != 0)
    e = errno;
  else if (!S_ISREG(info.st_mode))
    e = EINVAL;
  else if (read_only(path.c_str(), info.st_mode))
    e = EACCES;
  if (e == 0) e = write_all(fd, bytes, "append-write");
  if (e == 0) e = fault("append-sync");
  if (e == 0 && fsync(fd) != 0) e = errno;
  if (close(fd) != 0 && e == 0 && errno != EINTR) e = errno;
  if (e != 0) return fail(failure, path, e);
  fault("append-done");
  return true;
}

void sync_folder_of(const std::string& path) {
  const int fd =
      open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

void remove_unfinished_save() {
  if (pending != 0) unlink(pending_temp);
}

}  // namespace arkenta
