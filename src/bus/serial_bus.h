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
    // The bus on `port`, which must outlive it.
    SerialBus(PortIo& port, BusLines lines, BusTiming timing = {});
    SerialBus(PortIo& port, BusLines lines, uint32_t loopCount) : SerialBus(port, lines, BusTiming{loopCount, 0}) {}
    virtual ~SerialBus() = default;

    // Busy-waits one delay; never sleeps, yields or handles window messages. Virtual only so that
    // tests can see where delays fall.
    virtual void BusDelay();

    // CL low; DI := bit (any non-zero is high); CL high: the chip takes the bit on the rising edge.
    void WriteBusBit(uint8_t bit);
    // CL low; DO sampled while CL is low; CL high. Returns the raw DO level, 0 or 1.
    int32_t ReadBusBit();

    // Runs a whole transfer on the bus's port; each DO sample goes to onSample in order.
    void Run(const BusScript& script, const PortIo::SampleSink& onSample = {});
    // One more sample of DO, outside any transfer: no line moves.
    int32_t SampleDo();

    PortIo& Port() const { return port_; }
    const BusLines& Lines() const { return lines_; }

private:
    PortIo& port_;
    BusLines lines_;
    BusTiming timing_;
};
