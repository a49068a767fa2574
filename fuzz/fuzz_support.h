// What the fuzz targets share: a host that does nothing, a private working
// folder for the files the readers open, a reader's refusal caught, and a
// stand-in solid for each type whose faces lie well on the screen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shapes/shape_storage.h"

namespace arkenta::fuzz {

// Installs a host without window, clock or keys, sends standard output (the
// program's messages) to /dev/null and makes a fresh temporary folder the
// current directory. Call once, from LLVMFuzzerInitialize.
void set_up_fuzz_process();

// Writes bytes to a file of the current directory.
void write_file(const char* name, const uint8_t* data, size_t size);

// Runs a reader. Returns true when it refused its file (DataFileError): an
// expected outcome here rather than a finding.
bool refuses(void (*read)());

// Tables of the type's sizes, every stage filled with a stand-in solid:
// stages 0-19 small faces side by side in the net window, stage 20 the faces
// on top of each other in the candidate window, facing the viewer.
struct SolidTables {
  Table4 stages;
  Table3 points;
};
SolidTables make_stand_in_solid(int16_t type);

// Aborts (a finding) unless every byte of both pages is a colour index.
void check_pages_hold_colour_indices();

}  // namespace arkenta::fuzz
