#include "hosts/win32/win32_failure_box.h"

#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "files/wide_path.h"
#include "hosts/win32/win32_console.h"

namespace arkenta {

namespace {

enum class Destination { nowhere, console, elsewhere };

HANDLE handle_of(FILE* stream) {
  const int fd = _fileno(stream);
  if (fd < 0) return INVALID_HANDLE_VALUE;
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

Destination destination_of(FILE* stream) {
  const HANDLE h = handle_of(stream);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return Destination::nowhere;
  const DWORD type = GetFileType(h);
  if (type == FILE_TYPE_UNKNOWN) return Destination::nowhere;
  DWORD mode = 0;
  if (type == FILE_TYPE_CHAR && GetConsoleMode(h, &mode))
    return Destination::console;
  return Destination::elsewhere;
}

// Both streams go into one pipe, so that the box and the console have the
// text in the order it was written; one thread reads it.
struct KeptOutput {
  bool keeping = false;
  HANDLE pipe = nullptr;
  HANDLE console = nullptr;  // where the text goes on to, if anywhere
  HANDLE reader = nullptr;
  std::string text;
  int end_status = 1;
};

KeptOutput kept;

DWORD WINAPI read_kept_output(void*) {
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(kept.pipe, buffer, sizeof buffer, &n, nullptr) && n > 0) {
    kept.text.append(buffer, n);
    DWORD written = 0;
    if (kept.console != nullptr)
      WriteFile(kept.console, buffer, n, &written, nullptr);
  }
  return 0;
}

void show_kept_output_on_failure() {
  if (!kept.keeping) return;
  kept.keeping = false;
  std::fflush(stdout);
  std::fflush(stderr);
  // With its write ends closed the pipe ends: when the reader ends it has
  // everything, and so has the console.
  _close(_fileno(stdout));
  _close(_fileno(stderr));
  WaitForSingleObject(kept.reader, INFINITE);
  if (kept.end_status == 0) return;
  const std::wstring text = failure_box_text(kept.text);
  if (text.empty()) return;
  MessageBoxW(nullptr, text.c_str(), L"Arkenta",
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace

void keep_output_for_failure_box() {
  if (kept.keeping) return;
  const Destination out = destination_of(stdout);
  const Destination err = destination_of(stderr);
  if (out == Destination::elsewhere || err == Destination::elsewhere) return;
  HANDLE console = nullptr;
  const HANDLE shown = handle_of(out == Destination::console ? stdout : stderr);
  if (out == Destination::console || err == Destination::console) {
    // A handle of its own: the streams' handles are replaced below.
    DuplicateHandle(GetCurrentProcess(), shown, GetCurrentProcess(), &console,
                    0, FALSE, DUPLICATE_SAME_ACCESS);
  }
  HANDLE read_end = nullptr, write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, nullptr, 0)) {
    if (console != nullptr) CloseHandle(console);
    return;
  }
  kept.pipe = read_end;
  kept.console = console;
  kept.reader = CreateThread(nullptr, 0, read_kept_output, nullptr, 0, nullptr);
  if (kept.reader == nullptr) {
    CloseHandle(write_end);
    CloseHandle(read_end);
    if (console != nullptr) CloseHandle(console);
    kept = KeptOutput{};
    return;
  }
  for (FILE* stream : {stdout, stderr}) {
    HANDLE end = nullptr;
    if (DuplicateHandle(GetCurrentProcess(), write_end, GetCurrentProcess(),
                        &end, 0, FALSE, DUPLICATE_SAME_ACCESS))
      point_stream_at(stream, end);
  }
  CloseHandle(write_end);
  kept.keeping = true;
  std::atexit(show_kept_output_on_failure);
}

void set_end_status(int status) { kept.end_status = status; }

std::wstring failure_box_text(const std::string& output) {
  // The console's lines are broken for 80 columns; the box breaks its own.
  // Each "arkenta: " line is a paragraph of its own.
  std::string text;
  size_t at = 0;
  bool blank_before = true;
  while (at < output.size()) {
    size_t end = output.find('\n', at);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(at, end - at);
    at = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
      line.pop_back();
    if (line.empty()) {
      blank_before = true;
      continue;
    }
    if (!text.empty()) {
      text +=
          blank_before || line.rfind("arkenta: ", 0) == 0 ? "\r\n\r\n" : " ";
    }
    text += line;
    blank_before = line.rfind("arkenta: ", 0) == 0;
  }
  return wide_of(text);
}

}  // namespace arkenta
