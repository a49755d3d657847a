#pragma once

// The LM7001's one transfer: a 24-bit word, least significant bit first, while CE is high. DATA is
// set while CL is low and the chip takes it on the rising edge; there is no address byte and no
// answer. The lines start and end at the levels the LC72131 bus leaves them (CE low, CL high,
// DI low), so both chips can share the settings page's wiring.

#include <cstdint>

#include "bus/bus_script.h"
#include "bus/serial_bus.h"

namespace lm7001 {

// CL low, CE high, then per bit DATA, CL high, CL low; CE low; CL high and DATA low again.
// A delay follows every setting but the last: 77 settings, 76 delays.
BusScript WriteScript(uint32_t word);
void WriteWord(SerialBus& bus, uint32_t word);

}  // namespace lm7001
