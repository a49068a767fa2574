#pragma once

#include "platform/adapter.h"
