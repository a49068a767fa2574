// How a read of the file reader (file_reader.h) fails, and the one way
// the reader of each system tells it.
#pragma once

#include <cstring>
#include <string>

namespace arkenta {

struct ReadFailure {
  int number = 0;  // the errno: ENOENT (or ENOTDIR) when nothing is there,
                   // EINVAL when it is no regular file
  // What is there when it is no regular file, for a message ("is a pipe,
  // not a data file"): "a folder", "a pipe", "a device", "a socket" or "no
  // regular file"; else null.
  const char* kind = nullptr;
  std::string message;  // "<path>: <strerror>", one line
};

// Fills *failure (when given) and returns false, for `return read_failed(...)`.
inline bool read_failed(ReadFailure* failure, const std::string& path,
                        int number, const char* kind = nullptr) {
  if (failure != nullptr) {
    failure->number = number;
    failure->kind = kind;
    failure->message = path + ": " + std::strerror(number);
  }
  return false;
}

}  // namespace arkenta
