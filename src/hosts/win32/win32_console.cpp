#include "hosts/win32/win32_console.h"

#include <fcntl.h>
#include <io.h>

#include <cstdint>

namespace arkenta {

namespace {

bool goes_somewhere(DWORD which) {
  const HANDLE h = GetStdHandle(which);
  return h != nullptr && h != INVALID_HANDLE_VALUE &&
         GetFileType(h) != FILE_TYPE_UNKNOWN;
}

void point_at_console(FILE* stream) {
  const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
  if (console != INVALID_HANDLE_VALUE) point_stream_at(stream, console);
}

}  // namespace

void attach_parent_console() {
  const bool out = goes_somewhere(STD_OUTPUT_HANDLE);
  const bool err = goes_somewhere(STD_ERROR_HANDLE);
  if (out && err) return;
  // Wine joins a window program to its parent's console itself, and then
  // refuses to join it again.
  if (!AttachConsole(ATTACH_PARENT_PROCESS) &&
      GetLastError() != ERROR_ACCESS_DENIED)
    return;
  if (!out) point_at_console(stdout);
  if (!err) point_at_console(stderr);
}

void point_stream_at(FILE* stream, HANDLE handle) {
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_TEXT);
  if (fd < 0) {
    CloseHandle(handle);
    return;
  }
  std::fflush(stream);
  int file = _fileno(stream);
  if (file < 0) {
    // Started without the handle, the C library (wine's msvcrt) leaves the
    // stream without a file at all and will not reopen it: it takes one
    // under its usual number.
    file = stream == stderr ? 2 : 1;
    stream->_file = file;
  }
  _dup2(fd, file);
  _close(fd);
}

}  // namespace arkenta
