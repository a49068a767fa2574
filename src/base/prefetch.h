// Asking for memory before it is used. The picture pages, the presented
// frame and the window image are each touched once a frame, a twentieth of
// a second apart, by then long gone from this core's caches; rows a few ahead
// are fetched while the current one is worked on.
#pragma once

#include <cstddef>
#include <cstdint>

namespace arkenta {

constexpr int CACHE_LINE_BYTES = 64;

inline void prefetch_for_reading(const void* start, size_t bytes) {
  const auto* p = static_cast<const char*>(start);
  for (size_t i = 0; i < bytes; i += CACHE_LINE_BYTES)
    __builtin_prefetch(p + i);
  __builtin_prefetch(p + bytes - 1);
}

// PREFETCHW, which compilers emit only when told the processor has it;
// processors without it run the instruction as no operation.
inline void prefetch_line_for_writing(const void* p) {
#if defined(__x86_64__)
  asm volatile("prefetchw %0" : : "m"(*static_cast<const char*>(p)));
#else
  __builtin_prefetch(p, 1);
#endif
}

inline void prefetch_for_writing(void* start, size_t bytes) {
  auto* p = static_cast<char*>(start);
  for (size_t i = 0; i < bytes; i += CACHE_LINE_BYTES) {
    prefetch_line_for_writing(p + i);
  }
  prefetch_line_for_writing(p + bytes - 1);
}

}  // namespace arkenta
