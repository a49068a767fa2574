// The file writer on Windows: the same steps as everywhere (a temporary
// "<name>.new" beside the file, created afresh, written, flushed to the disk,
// then put in the file's place in one step), with the Windows calls for
// them. MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH
// replaces the file and returns only once the new name is on the disk, which
// is what the folder's flush does elsewhere. A name that is no file on a
// disk (NUL, a console, a pipe) is written in place.
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "files/file_writer.h"
#include "files/save_steps.h"
#include "files/wide_path.h"

namespace arkenta {

namespace {

constexpr const char* TEMP_SUFFIX = ".new";

// The temporary file of the save under way, for remove_unfinished_save.
wchar_t pending_temp[32768];
volatile LONG pending = 0;

int fault(const char* step) { return save_fault(step); }

int last_errno() { return errno_of_windows_error(GetLastError()); }

bool fail(SaveFailure* failure, const std::string& path, int number) {
  if (failure != nullptr) {
    failure->number = number;
    failure->message = path + ": " + std::strerror(number);
  }
  return false;
}

// Writes everything; 0 or the errno. The hook runs halfway through.
int write_all(HANDLE file, std::string_view bytes, const char* step = "write") {
  return write_in_halves(
      bytes,
      [file](const char* data, size_t size) -> long {
        const DWORD chunk =
            size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr))
          return -last_errno();
        return static_cast<long>(written);
      },
      step);
}

// What is at the name: nothing, a file on a disk (one made read-only is
// never replaced), a folder, or something to write in place.
enum class Found { nothing, disk_file, read_only_file, folder, in_place };

Found look_at(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Found::folder;
    if (attributes & FILE_ATTRIBUTE_READONLY) return Found::read_only_file;
    return Found::disk_file;
  }
  // Devices (NUL, CON) have no attributes but open.
  const HANDLE h =
      CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Found::nothing;
  const DWORD type = GetFileType(h);
  CloseHandle(h);
  return type == FILE_TYPE_DISK ? Found::disk_file : Found::in_place;
}

int write_in_place(const std::wstring& path, std::string_view bytes) {
  const HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return last_errno();
  const int e = write_all(h, bytes);
  CloseHandle(h);
  return e;
}

// Writes the temporary file and puts it in place; 0 or the errno.
int replace(const std::wstring& path, std::string_view bytes, SaveMode mode) {
  const std::wstring temp = path + wide_of(TEMP_SUFFIX);
  if (temp.size() >= sizeof pending_temp / sizeof pending_temp[0])
    return ENAMETOOLONG;
  if (const int e = fault("create")) return e;
  // A stale one goes first.
  if (!DeleteFileW(temp.c_str())) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
      return errno_of_windows_error(error);
  }
  const HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr,
                               CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return last_errno();
  std::memcpy(pending_temp, temp.c_str(), (temp.size() + 1) * sizeof(wchar_t));
  InterlockedExchange(&pending, 1);
  int e = write_all(h, bytes);
  if (e == 0) e = fault("sync");
  if (e == 0 && !FlushFileBuffers(h)) e = last_errno();
  if (!CloseHandle(h) && e == 0) e = last_errno();
  if (e == 0) e = fault("rename");
  if (e == 0) {
    // Without MOVEFILE_REPLACE_EXISTING a name already taken fails the move:
    // a new name only if none is there yet.
    const DWORD flags = MOVEFILE_WRITE_THROUGH |
                        (mode == SAVE_NEW_ONLY ? 0 : MOVEFILE_REPLACE_EXISTING);
    if (!MoveFileExW(temp.c_str(), path.c_str(), flags)) e = last_errno();
  }
  if (e != 0) DeleteFileW(temp.c_str());
  InterlockedExchange(&pending, 0);
  if (e != 0) return e;
  fault("folder-sync");
  return 0;
}

}  // namespace

bool save_file(const std::string& path, std::string_view bytes,
               SaveFailure* failure, SaveMode mode) {
  if (path.empty()) return fail(failure, path, ENOENT);
  const std::wstring wide = wide_of(path);
  int e = 0;
  switch (look_at(wide)) {
    case Found::folder:
      e = mode == SAVE_NEW_ONLY ? EEXIST : EISDIR;
      break;
    case Found::in_place:
      e = mode == SAVE_NEW_ONLY ? EEXIST : write_in_place(wide, bytes);
      break;
    case Found::disk_file:
      e = mode == SAVE_NEW_ONLY ? EEXIST : replace(wide, bytes, mode);
      break;
    case Found::read_only_file:
      e = mode == SAVE_NEW_ONLY ? EEXIST : EACCES;
      break;
    case Found::nothing:
      e = replace(wide, bytes, mode);
      break;
  }
  return e == 0 || fail(failure, path, e);
}

bool append_to_file(const std::string& path, std::string_view bytes,
                    SaveFailure* failure) {
  if (const int e = fault("append-open")) return fail(failure, path, e);
  const std::wstring wide = wide_of(path);
  // FILE_APPEND_DATA alone: every write goes to the end, as O_APPEND. A
  // read-only file refuses to open so (ERROR_ACCESS_DENIED).
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
    return fail(failure, path,
                attributes & FILE_ATTRIBUTE_DIRECTORY ? EINVAL : EACCES);
  const HANDLE h =
      CreateFileW(wide.c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return fail(failure, path, last_errno());
  int e = GetFileType(h) == FILE_TYPE_DISK ? 0 : EINVAL;
  if (e == 0) e = write_all(h, bytes, "append-write");
  if (e == 0) e = fault("append-sync");
  if (e == 0 && !FlushFileBuffers(h)) e = last_errno();
  if (!CloseHandle(h) && e == 0) e = last_errno();
  if (e != 0) return fail(failure, path, e);
  fault("append-done");
  return true;
}

// MOVEFILE_WRITE_THROUGH has put the name on the disk already.
void sync_folder_of(const std::string&) {}

void remove_unfinished_save() {
  if (InterlockedCompareExchange(&pending, 0, 0) != 0)
    DeleteFileW(pending_temp);
}

}  // namespace arkenta
