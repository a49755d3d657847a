#pragma once

// What a band scan measured at each point, and what it found: the stations (a run of locked points
// whose IF lies within the window of the nominal IF gives one station, its point nearest the nominal
// IF) and the spans over which the PLL locked. Qt-free.

#include <cstdint>
#include <vector>

#include "tuning/tuner.h"

namespace scan {

// Which frequency a scan's points stand at: the VCO's, or the reception frequency (the VCO's less
// the IF), as the page tuned when the scan was planned.
enum class Axis { Vco, Reception };

struct Measurement {
    long double fieldKHz = 0;  // the axis: reception or VCO frequency
    uint32_t divider = 0;
    bool locked = false;
    uint32_t ifCount = 0;      // the 20-bit count
    double ifKHz = 0;          // count / gate time
    double deviationKHz = 0;   // ifKHz less the nominal IF

    bool operator==(const Measurement&) const = default;
};

struct Station {
    long double fieldKHz = 0;
    uint32_t ifCount = 0;
    double deviationKHz = 0;

    bool operator==(const Station&) const = default;
};

struct Findings {
    std::vector<Station> stations;
    std::vector<tuning::RangeKHz> lockRanges;  // each run of locked points, first to last
};

// The IF a count stands for, and how far that lies from the nominal IF.
Measurement Measure(long double fieldKHz, uint32_t divider, bool locked, uint32_t ifCount, uint32_t gateMs,
                    int32_t nominalIfKHz);

Findings Find(const std::vector<Measurement>& points, double windowKHz);

}  // namespace scan
