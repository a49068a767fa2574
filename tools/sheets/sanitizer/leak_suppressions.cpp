// Built into every program that draws sheets (the tool and its tests), in
// sanitizer builds only: fontconfig, which cairo's text uses, keeps its
// configuration until the process ends, and the leak checker is told to
// ignore it, without listing the suppression at the end (the tool's
// standard error is one line for each failure).
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
extern "C" __attribute__((used)) const char* __lsan_default_options() {
  return "print_suppressions=0";
}
