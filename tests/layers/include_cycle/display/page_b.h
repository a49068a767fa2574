#pragma once

#include "display/page_c.h"
