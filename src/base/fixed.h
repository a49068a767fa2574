// The fixed-point number every coordinate is stored and computed in.
#pragma once

#include <cstdint>

namespace arkenta {

// 16 fraction bits: 1.0 is 65536.
using Fixed = int32_t;
constexpr Fixed FIXED_ONE = 65536;

}  // namespace arkenta
