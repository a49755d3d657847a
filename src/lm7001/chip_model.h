#pragma once

// An LM7001 at its pins CE, CL and DATA, with a checker of its bus protocol: 24 bits per CE frame,
// DATA stable while CL is high inside a frame, one line changing at a time and each phase at least
// MinPhase long. The last word taken is readable. The chip has no output pin.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/line_timing.h"
#include "sim/protocol_log.h"
#include "sim/simulated_port.h"

namespace lm7001 {

class ChipModel final : public PinLevelChip {
public:
    // Working drivers hold each phase 2 us or more; the model insists on 1 us.
    static constexpr std::chrono::nanoseconds MinPhase{1000};

    void PinsChanged(const PinChange& change) override;
    bool OutputLevel() const override { return true; }  // nothing drives the line: it reads high

    uint32_t Word() const { return word_; }
    int FramesReceived() const { return framesReceived_; }
    std::vector<std::string> ProtocolErrors() const { return log_.Errors(); }

private:
    PinLevels pins_{};
    bool inFrame_ = false;
    uint32_t shift_ = 0;
    int bits_ = 0;
    uint32_t word_ = 0;
    int framesReceived_ = 0;
    LineTimingCheck timing_{MinPhase};
    ProtocolLog log_;
};

}  // namespace lm7001
