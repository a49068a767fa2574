/*
 * Checks where both standard streams lead, then reopens on the parent's console just those that
 * led nowhere.
 */
#include "platform/win32/win32_console.h"

#include <windows.h>

#include <cstdio>

namespace arkenta {

namespace {

bool goes_somewhere(DWORD which) {
  const HANDLE h = GetStdHandle(which);
  return h != nullptr && h != INVALID_HANDLE_VALUE &&
         GetFileType(h) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void attach_parent_console() {
  const bool out = goes_somewhere(STD_OUTPUT_HANDLE);
  const bool err = goes_somewhere(STD_ERROR_HANDLE);
  if (out && err) return;
  // Fails when the parent has no console, and both streams then stay as they were.
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!out) std::freopen("CONOUT$", "w", stdout);
  if (!err) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace arkenta
