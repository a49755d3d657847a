#pragma once

// An LC72131 model hung on an adapter's lines in the default wiring (CE, CL, DI in; DO out), on a
// clock the test moves, so that the chip sees each change at the time the adapter would make it and
// its protocol checker can judge the intervals. ClockedBus moves the same clock by each bus delay.

#include <chrono>
#include <cstdint>

#include "bus/lpt_port.h"
#include "bus/serial_bus.h"
#include "lc72131/simulated_chip.h"

struct HostedChip {
    std::chrono::nanoseconds now{std::chrono::seconds(1)};
    SimulatedChip chip{[this] { return now; }, [this] { return now; }};

    void Drive(bool ce, bool cl, bool di) {
        chip.Write(LptDataPort, static_cast<uint8_t>((ce ? 1u : 0u) | (cl ? 2u : 0u) | (di ? 4u : 0u)));
    }
    bool Do() { return ((chip.Read(LptStatusPort) >> SimulatedChip::DoStatusBit) & 1u) != 0; }
};

class ClockedBus final : public SerialBus {
public:
    ClockedBus(PortIo& port, BusLines lines, std::chrono::nanoseconds& now, std::chrono::nanoseconds delay)
        : SerialBus(port, lines, 0), now_(now), delay_(delay) {}
    void BusDelay() override {
        now_ += delay_;
        ++delays;
    }
    int delays = 0;

private:
    std::chrono::nanoseconds& now_;
    std::chrono::nanoseconds delay_;
};
