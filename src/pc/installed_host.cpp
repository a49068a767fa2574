// The one installed host (host.h). Installing it resets the adapter, the
// BIOS and the pointer, which is why this lives apart from each of them:
// they all reach the host, and none of them needs the others' resets.
#include <cstdio>
#include <cstdlib>

#include "pc/adapter.h"
#include "pc/bios.h"
#include "pc/host.h"
#include "pc/pointer_input.h"

namespace arkenta {

namespace {

Host* the_host = nullptr;

}  // namespace

void install_host(Host* host) {
  the_host = host;
  adapter_reset();
  bios_reset();
  reset_pointer_input();
}

Host& host() {
  if (the_host == nullptr) {
    // A programming error in a test or tool, not something a user can meet.
    std::fputs("arkenta: no host installed\n", stderr);
    std::abort();
  }
  return *the_host;
}

Host* installed_host() { return the_host; }

}  // namespace arkenta
