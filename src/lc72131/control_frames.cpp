#include "lc72131/control_frames.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace {

template <std::size_t N>
uint32_t CodeAt(const uint8_t (&table)[N], int32_t index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= N) {
        throw std::out_of_range(std::string(what) + " index " + std::to_string(index) + " has no code");
    }
    return table[index];
}

uint32_t Flag(bool on) { return on ? 1u : 0u; }

uint32_t LowTwoBits(int32_t index) { return static_cast<uint32_t>(index) & 3u; }

}  // namespace

uint32_t ComposeIn1(const ControlSettings& s, uint8_t counterStart) {
    const uint32_t modeBits = static_cast<uint32_t>(2 - s.modeIndex) & 3u;  // bit 0 SNS, bit 1 DVS
    // With SNS = DVS = 0 (AM 0.5-10 MHz) the chip reads its 12-bit divider from P4..P15 and ignores
    // P0..P3, so the divider goes out four places up to make the chip divide by what the window shows.
    const uint32_t p = modeBits == 0 ? (s.divider << 4) & 0xFFFFu : s.divider & 0xFFFFu;
    return p                                                   //
           | modeBits << 16                                    // SNS, DVS
           | Flag(counterStart != 0) << 18                     // CTE
           | Flag(s.xtalIndex != 0) << 19                      // XS
           | CodeAt(RefCodeTable, s.stepIndex, "step") << 20;  // R0..R3
}

uint32_t ComposeIn2(const ControlSettings& s) {
    uint32_t word = 0;
    for (int pin = 0; pin < 2; ++pin) {
        word |= Flag(s.io[pin] != 0) << pin;              // IOC1, IOC2: output
        word |= Flag((s.io[pin] >> 1) != 0) << (2 + pin);  // IO1, IO2: driven low
    }
    for (int pin = 0; pin < 4; ++pin) {
        word |= Flag(s.bo[pin] != 0) << (4 + pin);  // BO1..BO4
    }
    // bit 8 DNC stays 0
    word |= CodeAt(DOctrlCodeTable, s.doctrlIndex, "DO mode") << 9;
    word |= LowTwoBits(s.ulIndex) << 12;
    word |= LowTwoBits(s.dzIndex) << 14;
    word |= LowTwoBits(s.gtIndex) << 16;
    word |= Flag(((s.bo[0] >> 1) & 1) != 0) << 18;  // TBC: BO1 "8 Hz out"
    word |= Flag(s.deadlockClear) << 19;            // DLC
    word |= Flag(!s.reducedSensitivity) << 20;      // IFS: 0 selects reduced sensitivity
    // bits 21..23 TEST0..TEST2 stay 0
    return word;
}
