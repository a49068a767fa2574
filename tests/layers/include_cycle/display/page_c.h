#pragma once

#include "pc/adapter.h"
