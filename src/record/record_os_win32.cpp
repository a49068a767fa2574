// The record file's side of Windows: the user's data in %APPDATA%\Arkenta,
// the lock with LockFileEx, names in UTF-16 at every call.
#include <shlobj.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "files/wide_path.h"
#include "record/record_os.h"

namespace arkenta {

namespace {

// The same pause as on POSIX systems: 300 tries make about 3 seconds.
constexpr DWORD LOCK_RETRY_MILLISECONDS = 10;

// To be called straight after the call that failed, since a later Windows call may change the last
// error.
int last_errno() { return errno_of_windows_error(GetLastError()); }

}  // namespace

std::string data_home_folder() {
  // The environment comes first, so a user can move the folder; the shell is asked only when
  // APPDATA is missing or empty.
  const wchar_t* app_data = _wgetenv(L"APPDATA");
  std::wstring folder = app_data != nullptr ? app_data : L"";
  if (folder.empty()) {
    PWSTR known = nullptr;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) ==
        S_OK)
      folder = known;
    // Freed whether or not the call succeeded; CoTaskMemFree accepts a null pointer.
    CoTaskMemFree(known);
  }
  if (folder.empty()) return "";
  return utf8_of(folder) + "\\Arkenta";
}

const char* no_data_home_message() {
  return "(no data folder: APPDATA is not set)";
}

bool make_folders(const std::string& folder) {
  const std::wstring wide = wide_of(folder);
  // Each folder on the way, after the drive ("C:\") or the share; a folder
  // above that cannot be looked into (access denied) may still hold ours.
  DWORD last = ERROR_SUCCESS;
  for (size_t at = 1; at <= wide.size(); ++at) {
    // Both kinds of slash divide folders. For "C:\a\b" the parts are "C:", which is skipped below,
    // then "C:\a" and "C:\a\b".
    if (at != wide.size() && wide[at] != L'\\' && wide[at] != L'/') continue;
    const std::wstring part = wide.substr(0, at);
    if (part.size() <= 2 || part.back() == L':') continue;
    last = CreateDirectoryW(part.c_str(), nullptr) ? ERROR_SUCCESS
                                                   : GetLastError();
    // A folder that exists or denies access does not end the walk; the look at the whole path
    // after the loop decides.
    if (last != ERROR_SUCCESS && last != ERROR_ALREADY_EXISTS &&
        last != ERROR_ACCESS_DENIED) {
      errno = errno_of_windows_error(last);
      return false;
    }
  }
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // The error of the last folder that could not be made says more than the lookup's, which would
    // often be just "not found".
    errno =
        errno_of_windows_error(last != ERROR_SUCCESS ? last : GetLastError());
    return false;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return true;
  errno = ENOTDIR;
  return false;
}

intptr_t open_lock(const std::string& path, std::string* why) {
  // FILE_FLAG_OPEN_REPARSE_POINT: a link at the name is opened itself, never
  // followed.
  const HANDLE h = CreateFileW(
      wide_of(path).c_str(), GENERIC_READ | GENERIC_WRITE,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
      nullptr);
  // A second program must be able to open the file while the first holds the lock, hence the full
  // sharing above; it is the byte lock in try_lock that keeps them apart.
  if (h == INVALID_HANDLE_VALUE) {
    *why = std::strerror(last_errno());
    return -1;
  }
  return reinterpret_cast<intptr_t>(h);
}

int try_lock(intptr_t lock) {
  // The zeroed structure puts the lock at offset 0, one byte long. Windows allows a lock past the
  // end of a file, so the lock file may stay empty, but programs must agree on this byte to shut
  // each other out.
  OVERLAPPED at{};
  if (LockFileEx(reinterpret_cast<HANDLE>(lock),
                 LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                 &at))
    return 0;
  const DWORD error = GetLastError();
  // A held lock is turned into EWOULDBLOCK, the value begin_update waits on; another value would
  // end its tries.
  return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING
             ? EWOULDBLOCK
             : errno_of_windows_error(error);
}

void close_lock(intptr_t lock) { CloseHandle(reinterpret_cast<HANDLE>(lock)); }

void pause_for_lock() { Sleep(LOCK_RETRY_MILLISECONDS); }

bool add_second_name(const std::string& existing, const std::string& name) {
  // CreateHardLinkW takes the new name first, the reverse of this function's order.
  if (CreateHardLinkW(wide_of(name).c_str(), wide_of(existing).c_str(),
                      nullptr))
    return true;
  errno = last_errno();
  return false;
}

}  // namespace arkenta
