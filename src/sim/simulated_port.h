#pragma once

// A simulated parallel port with a chip wired to it at pin level: CE on D0, CL on D1, DI on D2,
// the chip's output on ACK (status bit 6). The other status lines are unconnected and read 1; bus
// lines assigned to other port bits reach nothing, as with a real chip. Any chip model that
// implements PinLevelChip can be hosted this way.

#include <chrono>
#include <cstdint>
#include <functional>

#include "bus/lpt_port.h"

struct PinLevels {
    bool ce = false;
    bool cl = false;
    bool di = false;
};

// The chip's lines that one write of the data register changed, and when.
struct PinChange {
    enum : uint8_t { Ce = 1, Cl = 2, Di = 4 };
    uint8_t changed;  // mask of the above
    PinLevels levels;  // after the write
    std::chrono::nanoseconds now;
};

class PinLevelChip {
public:
    virtual ~PinLevelChip() = default;
    virtual void PinsChanged(const PinChange& change) = 0;
    // Level of the chip's data output as the port would read it; a chip without one reads high.
    virtual bool OutputLevel() const = 0;
};

class SimulatedPort : public PortIo {
public:
    using Clock = std::function<std::chrono::nanoseconds()>;
    static std::chrono::nanoseconds SteadyNow();

    static constexpr int CeLine = 0;
    static constexpr int ClLine = 1;
    static constexpr int DiLine = 2;
    static constexpr int DoStatusBit = 6;

    // lineClock stamps each change, so that the chip can check the intervals between them.
    SimulatedPort(PinLevelChip& chip, Clock lineClock);

    uint16_t Read(uint16_t address) override;
    void Write(uint16_t address, uint8_t value) override;

private:
    PinLevelChip& chip_;
    Clock lineClock_;
    uint8_t data_ = 0;
};
