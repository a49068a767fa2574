/*
 * Turns UTF-8 paths into UTF-16 and back, and finds the errno value for a Windows error by
 * scanning a fixed table. Both conversions call Windows twice, once to measure and once to fill a
 * string of just that size. The functions keep no state between calls.
 */
#include <windows.h>

#include <cerrno>

#include "files/wide_path.h"

namespace arkenta {

std::wstring wide_of(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  // The explicit size leaves out the terminator, so n counts only the text: the two bytes of "é"
  // give n = 1.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(),
                                    static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                      wide.data(), n);
  return wide;
}

std::string utf8_of(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  // With CP_UTF8 the last two arguments must be null, or the call fails.
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(),
                                    static_cast<int>(wide.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string utf8(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                      utf8.data(), n, nullptr, nullptr);
  return utf8;
}

int errno_of_windows_error(unsigned long error) {
  struct Pair {
    unsigned long error;
    int number;
  };
  static const Pair PAIRS[] = {
      {ERROR_FILE_NOT_FOUND, ENOENT},
      {ERROR_PATH_NOT_FOUND, ENOENT},
      {ERROR_INVALID_DRIVE, ENOENT},
      {ERROR_BAD_NETPATH, ENOENT},
      {ERROR_INVALID_NAME, ENOENT},
      {ERROR_DIRECTORY, ENOTDIR},
      {ERROR_ACCESS_DENIED, EACCES},
      {ERROR_WRITE_PROTECT, EROFS},
      {ERROR_FILE_EXISTS, EEXIST},
      {ERROR_ALREADY_EXISTS, EEXIST},
      {ERROR_DISK_FULL, ENOSPC},
      {ERROR_HANDLE_DISK_FULL, ENOSPC},
      {ERROR_SHARING_VIOLATION, EBUSY},
      {ERROR_LOCK_VIOLATION, EBUSY},
      {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
      {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
      {ERROR_OUTOFMEMORY, ENOMEM},
  };
  for (const Pair& p : PAIRS) {
    if (p.error == error) return p.number;
  }
  // Not 0 even for an error of 0, because callers such as replace take 0 as success.
  return EIO;
}

}  // namespace arkenta
