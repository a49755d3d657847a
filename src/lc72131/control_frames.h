#pragma once

#include <array>
#include <cstdint>

#include "lc72131/lists.h"

namespace lc72131 {

// What the two control frames are made of: the divider and the setting of each control that feeds them.
struct ControlSettings {
    uint32_t divider = 0;  // only its low 16 bits are sent
    Mode mode = Mode::Fmin;
    Step step = Step::k100;
    Crystal crystal = Crystal::Xtal4_5MHz;
    std::array<OutputPin, 4> bo{};
    std::array<IoPin, 2> io{};
    DoFunction doFunction = DoFunction::Open;
    UnlockWidth unlockWidth = UnlockWidth::Off;
    DeadZone deadZone = DeadZone::A;
    GateTime gateTime = GateTime::Ms4;
    bool deadlockClear = false;
    bool reducedSensitivity = false;
};

// 24-bit frame words; position 1 on the bus (sent first) is bit 0.
// IN1: P0..P15, SNS, DVS, CTE, XS, R0..R3.
uint32_t ComposeIn1(const ControlSettings& settings, uint8_t counterStart);
// IN2: IOC1, IOC2, IO1, IO2, BO1..BO4, DNC, DOC0..2, UL0..1, DZ0..1, GT0..1, TBC, DLC, IFS, TEST0..2.
uint32_t ComposeIn2(const ControlSettings& settings);

}  // namespace lc72131
