#pragma once

// What the window sends and holds right after a start, and how the chip is wired by default:
// shared by the tests and benchmarks that need a known starting point.

#include <cstdint>

#include "bus/bus_script.h"
#include "lc72131/control_frames.h"

inline constexpr BusLines DefaultWiring{0, 1, 2, 1};  // CE D0, CL D1, DI D2, DO on ACK

inline constexpr uint32_t StartUpIn1 = 0x4A03E8;
inline constexpr uint32_t StartUpIn2 = 0x132200;

// The settings of the LC72131 page after a start: divider 1000, FMIN, 12,5 kHz, 7,2 MHz, DO "Lock?",
// unlock width +/-0.55 ms, gate 64 ms, every pin "Open" or "INPUT".
inline lc72131::ControlSettings StartUpSettings() {
    lc72131::ControlSettings s{};
    s.divider = 1000;
    s.mode = lc72131::Mode::Fmin;
    s.step = lc72131::Step::k12_5;
    s.crystal = lc72131::Crystal::Xtal7_2MHz;
    s.doFunction = lc72131::DoFunction::Lock;
    s.unlockWidth = lc72131::UnlockWidth::Ms0_55;
    s.gateTime = lc72131::GateTime::Ms64;
    return s;
}
