#include "files/save_fault_hook.h"

namespace arkenta {

// Empty in the library: only the writer's test build has the hook.
#ifdef ARKENTA_SAVE_FAULTS
int (*save_fault_hook)(const char* step) = nullptr;
#endif

}  // namespace arkenta
