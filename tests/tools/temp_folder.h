// Moved: the test support library holds it now.
#pragma once
#include "support/temp_folder.h"
