// The arkenta-preview command: the quiz's screen for one question and frame
// as an indexed PNG, or a contact sheet of a level. Returns the exit status.
#pragma once

namespace arkenta {

int run_preview(int argc, char** argv);

}  // namespace arkenta
