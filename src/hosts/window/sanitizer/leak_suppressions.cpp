// Built into every program with a window, in sanitizer builds only: the
// D-Bus library SDL uses keeps a buffer it never frees, and the leak checker
// is told to ignore it.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
