// The clocks as the program sees them: the tick count that paces pauses and
// the calendar that seeds the question order.
#pragma once

#include <cstdint>

// TICKS_PER_SECOND, the tick clock's rate.
#include "pc/bios.h"

namespace arkenta {

// Ticks since the program started; a read that would see the same tick as
// the previous one waits for the next.
uint32_t clock_ticks();
// The calendar time in seconds.
uint32_t calendar_seconds();

}  // namespace arkenta
