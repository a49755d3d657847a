#pragma once

// A parallel port with an LM7001 wired to it: CE on D0, CL on D1, DATA on D2 (the settings page's
// default CE, CL and DI lines). The chip answers nothing; the status lines read 1.

#include <chrono>
#include <string>
#include <vector>

#include "sim/simulated_port.h"
#include "lm7001/chip_model.h"

namespace lm7001 {

namespace detail {
struct HostedModel {
    ChipModel model;
};
}  // namespace detail

class SimulatedChip : private detail::HostedModel, public SimulatedPort {
public:
    explicit SimulatedChip(Clock lineClock = SteadyNow) : SimulatedPort(model, std::move(lineClock)) {}

    // The last complete word, bit 0 as sent first; 0 before the first.
    uint32_t Word() const { return model.Word(); }
    int FramesReceived() const { return model.FramesReceived(); }
    std::vector<std::string> ProtocolErrors() const { return model.ProtocolErrors(); }
};

}  // namespace lm7001
