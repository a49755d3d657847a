#pragma once

#include <array>
#include <cstdint>

#include "lc72131/lists.h"

namespace lc72131 {

// The setting of each control of the page that feeds the frames, as the page starts: one struct that
// the model, the settings file's section and the frames all hold.
struct ControlFields {
    Mode mode = Mode::Fmin;
    Step step = Step::k12_5;
    Crystal crystal = Crystal::Xtal7_2MHz;
    std::array<OutputPin, 4> bo{};
    std::array<IoPin, 2> io{};
    DoFunction doFunction = DoFunction::Lock;
    UnlockWidth unlockWidth = UnlockWidth::Ms0_55;
    DeadZone deadZone = DeadZone::A;
    GateTime gateTime = GateTime::Ms64;
    bool deadlockClear = false;
    bool reducedSensitivity = false;

    bool operator==(const ControlFields&) const = default;
};

// What the two control frames are made of: the divider and the controls' settings.
struct ControlSettings : ControlFields {
    uint32_t divider = 0;  // only its low 16 bits are sent
};

// 24-bit frame words; position 1 on the bus (sent first) is bit 0.
// IN1: P0..P15, SNS, DVS, CTE, XS, R0..R3.
uint32_t ComposeIn1(const ControlSettings& settings, uint8_t counterStart);
// IN2: IOC1, IOC2, IO1, IO2, BO1..BO4, DNC, DOC0..2, UL0..1, DZ0..1, GT0..1, TBC, DLC, IFS, TEST0..2.
uint32_t ComposeIn2(const ControlSettings& settings);

}  // namespace lc72131
