// The exe has no console window of its own (a double-click opens none).
// Started from a console, its output goes there: what the demonstration
// prints when it ends in text mode, and the messages on standard error.
#pragma once

namespace arkenta {

// Joins the console of the program that started this one, for standard
// output and standard error that go nowhere yet (a redirection is kept).
void attach_parent_console();

}  // namespace arkenta
