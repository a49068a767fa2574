// For tests: called at each step of a save ("create", "write" halfway
// through the bytes, "sync", "rename", "folder-sync") and of an append
// ("append-open", "append-write" halfway through the bytes, "append-sync",
// "append-done" once they are on the disk); a non-zero return is taken as
// that step's errno and fails the save there ("append-done" cannot fail). A
// test may also end the process in it.
//
// Only the writer's test build (compiled with ARKENTA_SAVE_FAULTS, linked
// into the test programs in place of the library's own) defines it and
// calls it: the program and the tools have no such hook.
#pragma once

namespace arkenta {

extern int (*save_fault_hook)(const char* step);

}  // namespace arkenta
