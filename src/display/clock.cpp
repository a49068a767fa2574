/*
 * Passes both clock reads straight to the BIOS layer, unchanged.
 */
#include "display/clock.h"

namespace arkenta {

uint32_t clock_ticks() { return bios_ticks(); }

uint32_t calendar_seconds() { return bios_calendar_seconds(); }

}  // namespace arkenta
