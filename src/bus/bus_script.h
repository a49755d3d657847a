#pragma once

// A transfer on the chip's three-wire bus written down as the steps it takes: line settings,
// delays and samples of DO. The bus builds one per transfer and hands it to the port, so that
// an adapter that works in buffers can put a whole transfer out at once.

#include <cstddef>
#include <cstdint>
#include <vector>

// Which port line carries each bus line: data bits 0..7 for CE, CL and DI, status line index 0..4
// for DO. Taken once when a transfer starts, so it cannot change half-way.
struct BusLines {
    int32_t ce;
    int32_t cl;
    int32_t di;
    int32_t doIndex;

    int32_t DataBit(int role) const;  // role: BusStep::Ce, Cl or Di
};

struct BusStep {
    enum Kind : uint8_t { Set, Delay, Sample };
    enum Line : uint8_t { Ce, Cl, Di };
    Kind kind;
    Line line;      // Set only
    uint8_t level;  // Set only: 0 low, anything else high
};

class BusScript {
public:
    BusScript() = default;
    explicit BusScript(std::size_t expectedSteps) { steps_.reserve(expectedSteps); }

    void Set(BusStep::Line line, uint8_t level) { steps_.push_back({BusStep::Set, line, level}); }
    void Delay() { steps_.push_back({BusStep::Delay, BusStep::Ce, 0}); }
    void Sample() { steps_.push_back({BusStep::Sample, BusStep::Ce, 0}); }

    // CL low; DI := bit; CL high: the chip takes the bit on the rising edge. A delay after each.
    void WriteBit(uint8_t bit);
    // CL low; DO sampled while CL is low; CL high. A delay after each setting.
    void ReadBit();
    // The low `count` bits of value, least significant first.
    void WriteBitsLsbFirst(uint32_t value, int count);

    const std::vector<BusStep>& Steps() const { return steps_; }
    int Count(BusStep::Kind kind) const;

private:
    std::vector<BusStep> steps_;
};
