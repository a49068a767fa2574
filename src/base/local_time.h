// Time stamps in the local time: the one place that turns a calendar time
// into its local date and hour (the record's kept files, the browser's keys,
// the screenshots' names, the record's lines).
#pragma once

#include <ctime>
#include <string>

namespace arkenta {

// `when` in the local time as strftime writes `format` (at most 63
// characters); "" when the calendar cannot show it.
inline std::string local_time_text(std::time_t when, const char* format) {
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &when) != 0) return "";
#else
  if (localtime_r(&when, &local) == nullptr) return "";
#endif
  char text[64];
  const size_t length = std::strftime(text, sizeof text, format, &local);
  return std::string(text, length);
}

}  // namespace arkenta
