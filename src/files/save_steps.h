// What the writer of each system shares: the fault points of a save, and
// writing the bytes in two halves with the "write" fault point between them
// (so that a test can fail or end a save halfway through its bytes).
#pragma once

#include <cerrno>
#include <cstddef>
#include <string_view>

#include "files/save_fault_hook.h"

namespace arkenta {

// 0, or the errno the test's hook gives the step (always 0 outside the
// writer's test build).
#ifdef ARKENTA_SAVE_FAULTS
inline int save_fault(const char* step) {
  return save_fault_hook != nullptr ? save_fault_hook(step) : 0;
}
#else
inline int save_fault(const char*) { return 0; }
#endif

// Writes everything through write_some(data, size), which returns the bytes
// it wrote, 0 when nothing could be (the disk is full), or minus the errno,
// with the fault point `step` halfway. Returns 0 or the errno.
template <typename WriteSome>
int write_in_halves(std::string_view bytes, WriteSome write_some,
                    const char* step = "write") {
  const size_t half = bytes.size() / 2;
  size_t done = 0;
  bool hooked = false;
  while (done < bytes.size() || !hooked) {
    if (!hooked && done >= half) {
      hooked = true;
      if (const int e = save_fault(step)) return e;
      continue;
    }
    const size_t want = (hooked ? bytes.size() : half) - done;
    const long n = write_some(bytes.data() + done, want);
    if (n < 0) return static_cast<int>(-n);
    if (n == 0) return ENOSPC;
    done += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace arkenta
