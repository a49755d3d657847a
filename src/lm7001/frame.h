#pragma once

#include <array>
#include <cstdint>

#include "lm7001/lists.h"

namespace lm7001 {

inline constexpr int FrameBits = 24;

struct Settings {
    uint32_t divider = 1;  // only its low 14 bits are sent
    Input input = Input::Fm;
    Reference reference = Reference::k100;
    std::array<BandOutput, 3> bandOutputs{};
    bool timeBase = false;  // the 8 Hz time-base output
};

// The chip's word, bit 0 first on the bus: N0-N13, T0, T1, B0-B2, TB, R0-R2, S.
uint32_t ComposeWord(const Settings& settings);

}  // namespace lm7001
