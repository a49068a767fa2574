// A fixture for the layer check: one host reaching into another's folder is
// refused; what both share (desktop/) is not.
#include "hosts/desktop/shared_view.h"
#include "hosts/window/window_view.h"
