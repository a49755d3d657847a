#pragma once

// The LC72131's two transfers on the three-wire bus: the write of both control frames and the read
// of the status frame, each opened by its address byte, least significant bit first.

#include <cstdint>

#include "bus/bus_script.h"
#include "bus/serial_bus.h"

namespace lc72131 {

inline constexpr uint8_t AddrIN1 = 0x28;  // control frame IN1, written
inline constexpr uint8_t AddrIN2 = 0x29;  // control frame IN2, written
inline constexpr uint8_t AddrOUT = 0x2A;  // status frame, read

inline constexpr int AddressBits = 8;
inline constexpr int FrameBits = 24;

// Address phase of a write: CE low, delay, the eight address bits, CE high, delay.
void AppendAddress(BusScript& script, uint8_t address);

// The write transfer: IN1 and IN2 each after its address, position 1 (bit 0) first; it ends with
// CE low and no delay. 197 settings, 196 delays.
BusScript WriteScript(uint32_t in1, uint32_t in2);

// The read transfer: CE low, CL high, delay, the address 0x2A, CE high, delay, 24 clocked samples,
// CE low, delay. 76 settings, 75 delays, 24 samples. With `sampleDoAfter` one more sample of DO
// follows, unclocked with CE low, as the window takes it for its DO indicator.
BusScript ReadScript(bool sampleDoAfter = false);

void SendAddress(SerialBus& bus, uint8_t address);
void WriteFrames(SerialBus& bus, uint32_t in1, uint32_t in2);
// The status frame with the first bit received as bit 23.
uint32_t ReadFrame(SerialBus& bus);

}  // namespace lc72131
