// po_to_table: the build's step that makes the texts' catalogues' table.
#include "texts/po_tool/po_file.h"

int main(int argc, char** argv) { return arkenta::run_po_to_table(argc, argv); }
