// The exe has no console window of its own (a double-click opens none).
// Started from a console, its output goes there: what the demonstration
// prints when it ends in text mode, and the messages on standard error.
#pragma once

#include <windows.h>

#include <cstdio>

namespace arkenta {

// Joins the console of the program that started this one, for standard
// output and standard error that go nowhere yet (a redirection is kept).
void attach_parent_console();

// Points a stream (stdout or stderr) at a handle, which it then owns; what
// it held is flushed first.
void point_stream_at(FILE* stream, HANDLE handle);

}  // namespace arkenta
