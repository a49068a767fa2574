#include "display/page_c.h"

#include "display/page_a.h"
