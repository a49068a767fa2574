// A fixture for the layer check: page_a and page_b include each other
// through page_c, each within its layer.
#pragma once

#include "display/page_b.h"
