#pragma once

// A rig for the protocol tests: 10-160 MHz on a 25 kHz grid, taking any frequency in that range as it
// is asked (rounding is the chip rig's business), and noting every one it was asked for; what it says
// of the signal is what the test sets.

#include <cmath>
#include <optional>
#include <vector>

#include "remote/rigctl_protocol.h"

class FakeRig : public remote::Rig {
public:
    std::optional<int64_t> FrequencyHz() override { return hz; }
    bool SetFrequencyHz(double value) override {
        sets.push_back(value);
        if (refuse || !range || !(value >= static_cast<double>(range->lowHz) && value <= static_cast<double>(range->highHz))) {
            return false;
        }
        hz = std::llround(value);
        return true;
    }
    std::optional<Range> CurrentRange() override { return range; }
    std::optional<Signal> LastSignal() override { return signal; }
    bool StationHeard() override { return heard; }

    std::optional<int64_t> hz = 100000000;
    std::optional<Range> range = Range{10000000, 160000000, 25000};
    bool refuse = false;
    std::optional<Signal> signal;
    bool heard = false;
    std::vector<double> sets;
};
