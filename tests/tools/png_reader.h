// Moved: the test support library holds it now.
#pragma once
#include "support/png_reader.h"
