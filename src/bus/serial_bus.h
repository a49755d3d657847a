#pragma once

// Bit timing of the three-wire bus. Every line change is one SetLptLine and every DO sample one
// GetLptStatusLine (through the port's RunScript); between changes the bus only waits BusDelay.
// What a transfer says (addresses, frames) belongs to the chip's own module.

#include <cstdint>

#include "bus/bus_script.h"
#include "bus/lpt_port.h"

// Iterations of one bus delay. The bus clock rate follows from it and the processor's speed alone.
inline constexpr uint32_t BusDelayCount = 70000;

// How long one bus delay lasts: the loop count by default, or, when microseconds is set, a spin on
// the steady clock until that many microseconds have passed, whatever the processor.
struct BusTiming {
    uint32_t loopCount = BusDelayCount;
    uint32_t microseconds = 0;
};

// The bus lines to their idle levels CE low, CL high, DI low: one setting each, no delay.
BusScript IdleLevels();

class SerialBus {
public:
    explicit SerialBus(BusLines lines, BusTiming timing = {});
    SerialBus(BusLines lines, uint32_t loopCount) : SerialBus(lines, BusTiming{loopCount, 0}) {}
    virtual ~SerialBus() = default;

    // Busy-waits one delay; never sleeps, yields or handles window messages. Virtual only so that
    // tests can see where delays fall.
    virtual void BusDelay();

    // CL low; DI := bit (any non-zero is high); CL high: the chip takes the bit on the rising edge.
    void WriteBusBit(uint8_t bit);
    // CL low; DO sampled while CL is low; CL high. Returns the raw DO level, 0 or 1.
    int32_t ReadBusBit();

    // Runs a whole transfer on the installed port; each DO sample goes to onSample in order.
    void Run(const BusScript& script, const PortIo::SampleSink& onSample = {});

    const BusLines& Lines() const { return lines_; }

private:
    BusLines lines_;
    BusTiming timing_;
};
