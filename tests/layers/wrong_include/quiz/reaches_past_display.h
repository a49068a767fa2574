// A quiz header that reaches past the display layer, for the layer check's
// own test: the check must refuse it.
#pragma once

#include "display/keyboard.h"
#include "pc/bios.h"
