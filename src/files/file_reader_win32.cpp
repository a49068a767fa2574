// The file reader on Windows: a folder is told by its attributes (it does
// not open as a file), a console or a pipe by the type of what opened.
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/file_reader.h"
#include "files/wide_path.h"

namespace arkenta {

namespace {

// Null stands for a disk file, the one kind that is read; the other answers are the words for the
// refusal.
const char* kind_of_handle(HANDLE h) {
  switch (GetFileType(h)) {
    case FILE_TYPE_DISK:
      return nullptr;
    case FILE_TYPE_PIPE:
      return "a pipe";
    case FILE_TYPE_CHAR:
      return "a device";
    default:
      return "no regular file";
  }
}

}  // namespace

bool read_regular_file(const std::string& path, size_t max_bytes,
                       std::string* text, ReadFailure* failure,
                       FileIdentity* identity, uint64_t from) {
  text->clear();
  const std::wstring wide = wide_of(path);
  // Asked before opening, because CreateFileW as called here refuses a folder with a mere access
  // error. A name without attributes goes on to the open, whose error is then reported.
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return read_failed(failure, path, EINVAL, "a folder");
  // Sharing all three lets others write, rename or delete the file while it is open here.
  const HANDLE h =
      CreateFileW(wide.c_str(), GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return read_failed(failure, path, errno_of_windows_error(GetLastError()));
  int e = 0;
  const char* kind = kind_of_handle(h);
  BY_HANDLE_FILE_INFORMATION info;
  LARGE_INTEGER start;
  start.QuadPart = static_cast<LONGLONG>(from);
  // The order matters: info is filled only for a disk file, and e stays 0 only if that succeeded,
  // so the identity below never copies an unset info.
  if (kind != nullptr)
    e = EINVAL;
  else if (!GetFileInformationByHandle(h, &info) ||
           (from > 0 && !SetFilePointerEx(h, start, nullptr, FILE_BEGIN)))
    e = errno_of_windows_error(GetLastError());
  // Each high half is widened before the shift: a size with high 1 and low 5 gives 4294967301.
  if (e == 0 && identity != nullptr)
    *identity = {
        info.dwVolumeSerialNumber,
        static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow,
        static_cast<uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow};
  char buffer[65536];
  while (e == 0 && text->size() < max_bytes) {
    const DWORD want = static_cast<DWORD>(
        std::min<size_t>(sizeof buffer, max_bytes - text->size()));
    DWORD n = 0;
    if (!ReadFile(h, buffer, want, &n, nullptr)) {
      e = errno_of_windows_error(GetLastError());
      break;
    }
    // A successful read of no bytes is the end of the file, not a failure.
    if (n == 0) break;
    text->append(buffer, n);
  }
  CloseHandle(h);
  return e == 0 || read_failed(failure, path, e, kind);
}

}  // namespace arkenta
