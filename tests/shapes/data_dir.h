// A temporary folder that becomes the current directory for one test, so
// that the readers find the files the test writes there.
#pragma once

#include "tools/temp_folder.h"

namespace arkenta {

class DataDir : public TempFolder {
 public:
  DataDir() : TempFolder("shapes") {}
};

}  // namespace arkenta
