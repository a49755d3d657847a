#include "lc72131/control_frames.h"

namespace lc72131 {

namespace {

uint32_t Flag(bool on) { return on ? 1u : 0u; }

template <typename E>
uint32_t LowTwoBits(E item) {
    return static_cast<uint32_t>(item) & 3u;
}

}  // namespace

uint32_t ComposeIn1(const ControlSettings& s, uint8_t counterStart) {
    const uint32_t modeBits = Of(Modes, s.mode).snsDvs;
    // With SNS = DVS = 0 (AM 0.5-10 MHz) the chip reads its 12-bit divider from P4..P15 and ignores
    // P0..P3, so the divider goes out four places up to make the chip divide by what the window shows.
    const uint32_t p = modeBits == 0 ? (s.divider << 4) & 0xFFFFu : s.divider & 0xFFFFu;
    return p                                                       //
           | modeBits << 16                                        // SNS, DVS
           | Flag(counterStart != 0) << 18                         // CTE
           | static_cast<uint32_t>(Of(Crystals, s.crystal).xs) << 19  // XS
           | static_cast<uint32_t>(Of(Steps, s.step).refCode) << 20;  // R0..R3
}

uint32_t ComposeIn2(const ControlSettings& s) {
    uint32_t word = 0;
    for (int pin = 0; pin < 2; ++pin) {
        const IoPin io = s.io[static_cast<std::size_t>(pin)];
        word |= Flag(io != IoPin::Input) << pin;      // IOC1, IOC2: output
        word |= Flag(io == IoPin::Low) << (2 + pin);  // IO1, IO2: driven low
    }
    for (int pin = 0; pin < 4; ++pin) {
        word |= Flag(s.bo[static_cast<std::size_t>(pin)] != OutputPin::Open) << (4 + pin);  // BO1..BO4
    }
    // bit 8 DNC stays 0
    word |= static_cast<uint32_t>(Of(DoFunctions, s.doFunction).code) << 9;
    word |= LowTwoBits(s.unlockWidth) << 12;
    word |= LowTwoBits(s.deadZone) << 14;
    word |= LowTwoBits(s.gateTime) << 16;
    word |= Flag(s.bo[0] == OutputPin::TimeBase8Hz) << 18;  // TBC
    word |= Flag(s.deadlockClear) << 19;                    // DLC
    word |= Flag(!s.reducedSensitivity) << 20;              // IFS: 0 selects reduced sensitivity
    // bits 21..23 TEST0..TEST2 stay 0
    return word;
}

}  // namespace lc72131
