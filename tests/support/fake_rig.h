#pragma once

// A rig for the protocol tests: 10-160 MHz on a 25 kHz grid, taking any frequency in that range as it
// is asked (rounding is the chip rig's business), and noting every one it was asked for.

#include <cmath>
#include <optional>
#include <vector>

#include "remote/rigctl_protocol.h"

class FakeRig : public remote::Rig {
public:
    std::optional<int64_t> FrequencyHz() override { return hz; }
    bool SetFrequencyHz(double value) override {
        sets.push_back(value);
        const Range range = CurrentRange();
        if (refuse || !(value >= static_cast<double>(range.lowHz) && value <= static_cast<double>(range.highHz))) {
            return false;
        }
        hz = std::llround(value);
        return true;
    }
    Range CurrentRange() override { return {10000000, 160000000, 25000}; }

    std::optional<int64_t> hz = 100000000;
    bool refuse = false;
    std::vector<double> sets;
};
