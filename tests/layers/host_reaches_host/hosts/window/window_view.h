#pragma once
#include "hosts/desktop/shared_view.h"
