// The one way the program and its tools read a file they did not write
// themselves (the record, the data files, a class's records): only a
// regular file is read. A FIFO, a device or a folder at the name is refused
// and never read, and opening never waits (a FIFO without a writer would
// block for good).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "files/read_failure.h"

namespace arkenta {

// Which file a name led to when it was read: the device (the volume) and
// the file's number on it, which a file replaced by a rename does not keep,
// and its size then.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t number = 0;
  uint64_t size = 0;
  bool operator==(const FileIdentity&) const = default;
};

// Reads the regular file at path from byte `from` on, at most max_bytes of
// it (0: only whether it can be read), into *text. *identity (if given) is
// the file's as it was opened. False, with *failure (may be nullptr), when
// nothing is there, it is no regular file or it cannot be read.
bool read_regular_file(const std::string& path, size_t max_bytes,
                       std::string* text, ReadFailure* failure,
                       FileIdentity* identity = nullptr, uint64_t from = 0);

}  // namespace arkenta
