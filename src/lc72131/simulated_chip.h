#pragma once

// A parallel port with an LC72131 wired to it: CE on D0, CL on D1, DI on D2, the chip's DO on ACK
// (status bit 6). The port hosts the pin-level chip model, which also checks the bus protocol.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/protocol_log.h"
#include "sim/simulated_port.h"
#include "lc72131/chip_model.h"

namespace lc72131 {

namespace detail {
struct HostedModel {
    explicit HostedModel(ChipModel::Clock countClock) : model(std::move(countClock)) {}
    ChipModel model;
};
}  // namespace detail

class SimulatedChip : private detail::HostedModel, public SimulatedPort {
public:
    using Clock = SimulatedPort::Clock;
    static constexpr std::chrono::nanoseconds MinLineInterval = ChipModel::MinLineInterval;
    static constexpr std::size_t MaxListedErrors = ProtocolLog::MaxListedErrors;

    // countClock times the IF counter; lineClock measures the intervals between line changes.
    explicit SimulatedChip(Clock countClock = SteadyNow, Clock lineClock = SteadyNow)
        : HostedModel(std::move(countClock)), SimulatedPort(model, std::move(lineClock)) {}

    // The last complete control frames, position 1 as bit 0; 0 before the first.
    uint32_t In1() const { return model.In1(); }
    uint32_t In2() const { return model.In2(); }
    // Complete IN1 and IN2 frames taken so far.
    int FramesReceived() const { return model.FramesReceived(); }
    // One readable line per fault found, oldest first; beyond MaxListedErrors a last line counts the rest.
    std::vector<std::string> ProtocolErrors() const { return model.ProtocolErrors(); }

    void SetIfInputKHz(double kHz) { model.SetIfInputKHz(kHz); }
    void SetBand(SimulatedBand band) { model.SetBand(std::move(band)); }
    // Level applied from outside to pin IO1 (pin 1) or IO2 (pin 2); read while the pin is an input.
    void SetIoPinInput(int pin, bool high) { model.SetIoPinInput(pin, high); }
};

}  // namespace lc72131

using SimulatedChip = lc72131::SimulatedChip;
