// How much memory the process holds: the heap in live allocations, as the
// allocator counts it, and the peak resident size the kernel reports.
#pragma once

#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define ARKENTA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARKENTA_ASAN 1
#endif
#endif

#if defined(ARKENTA_ASAN)
// From the sanitizer runtime (declared here: gcc ships no headers for them).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" int __lsan_do_recoverable_leak_check();
#endif

namespace arkenta::reliability {

#if defined(ARKENTA_ASAN)
constexpr bool UNDER_ASAN = true;
#else
constexpr bool UNDER_ASAN = false;
#endif

// Bytes in allocations not yet freed. Under AddressSanitizer its own count
// (freed blocks waiting in its quarantine are not in use).
inline size_t heap_in_use() {
#if defined(ARKENTA_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// VmHWM from /proc/self/status, in kB; 0 if it cannot be read.
inline int64_t peak_resident_kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6));
  }
  return 0;
}

// Leaks found now (LeakSanitizer), without ending the process; always 0
// without AddressSanitizer.
inline int leaks_now() {
#if defined(ARKENTA_ASAN)
  return __lsan_do_recoverable_leak_check();
#else
  return 0;
#endif
}

}  // namespace arkenta::reliability
