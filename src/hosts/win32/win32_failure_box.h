// Why the program could not start (or go on) in a message box. The exe has
// no console window of its own: started by a double-click, a shortcut or
// the Start menu, its text on standard output and standard error would go
// nowhere. So that text is kept, and a program that ends with a status
// other than 0 shows it in a box. Started from a console, the text still
// appears there as it is written, and a failure shows the box too; output
// redirected to a file or a pipe is left alone (whoever redirected it reads
// it, and a script is not stopped by a box).
#pragma once

#include <string>

namespace arkenta {

// Call once, after attach_parent_console(): from here on standard output
// and standard error are kept (and passed on to the console, if any) until
// the program ends.
void keep_output_for_failure_box();

// The status the program is about to end with. An end through std::exit
// that did not say so first is a failure (the program's own calls to it
// elsewhere end it with status 1 after a message).
void set_end_status(int status);

// The box's text from what the program wrote: a paragraph's lines joined
// (the box breaks them to its width), paragraphs apart by a blank line, a
// line "arkenta: ..." a paragraph of its own, no blank lines at either end.
std::wstring failure_box_text(const std::string& output);

}  // namespace arkenta
