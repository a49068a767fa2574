// arkenta-preview: the quiz's screen of any question, as a PNG.
#include "preview/preview_command.h"

int main(int argc, char** argv) { return arkenta::run_preview(argc, argv); }
