// Includes the cycle but is on none: not named.
#pragma once

#include "display/page_a.h"
