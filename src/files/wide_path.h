// Windows takes file names in UTF-16; the program keeps them in UTF-8. The
// conversions, and the errno value of a Windows error, so that a failure
// reads as it does on every other system ("No such file or directory").
#pragma once

#ifdef _WIN32

#include <string>

namespace arkenta {

std::wstring wide_of(const std::string& utf8);
std::string utf8_of(const std::wstring& wide);
// ERROR_FILE_NOT_FOUND is ENOENT, ERROR_ACCESS_DENIED EACCES, and so on;
// EIO for an error without an errno of its own.
int errno_of_windows_error(unsigned long error);

}  // namespace arkenta

#endif
