#pragma once

// What a simulated chip asks of the timing of its lines: one line changing at a time, and each change
// at least `minimum` after the one before. Faults go to the chip's protocol log.

#include <chrono>

#include "sim/protocol_log.h"
#include "sim/simulated_port.h"

class LineTimingCheck {
public:
    explicit LineTimingCheck(std::chrono::nanoseconds minimum) : minimum_(minimum) {}
    void Check(const PinChange& change, ProtocolLog& log);

private:
    std::chrono::nanoseconds minimum_;
    bool anyChange_ = false;
    std::chrono::nanoseconds lastChange_{0};
};
