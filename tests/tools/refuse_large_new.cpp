// Preloaded into the program by a test: every C++ allocation of at least
// $ARKENTA_REFUSE_NEW_BYTES bytes fails with std::bad_alloc, as when memory
// runs out, while smaller ones and the C allocations of the libraries go on.
#include <cstdlib>
#include <new>

namespace {

size_t refused_from() {
  static const size_t bytes = [] {
    const char* text = std::getenv("ARKENTA_REFUSE_NEW_BYTES");
    return text != nullptr
               ? static_cast<size_t>(std::strtoull(text, nullptr, 10))
               : 0;
  }();
  return bytes;
}

void* allocate(size_t size) {
  const size_t limit = refused_from();
  if (limit != 0 && size >= limit) throw std::bad_alloc();
  // The library's operator delete frees with free().
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
