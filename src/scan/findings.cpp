#include "scan/findings.h"

#include <cmath>

namespace scan {

Measurement Measure(long double fieldKHz, uint32_t divider, bool locked, uint32_t ifCount, uint32_t gateMs,
                    int32_t nominalIfKHz) {
    const double ifKHz = gateMs == 0 ? 0.0 : static_cast<double>(ifCount) / static_cast<double>(gateMs);
    return {fieldKHz, divider, locked, ifCount, ifKHz, ifKHz - static_cast<double>(std::abs(nominalIfKHz))};
}

Findings Find(const std::vector<Measurement>& points, double windowKHz) {
    Findings found;
    const Measurement* best = nullptr;  // the run of station points so far: its point nearest the IF
    const Measurement* lockStart = nullptr;
    const Measurement* lockEnd = nullptr;
    for (const Measurement& point : points) {
        const bool heard = point.locked && std::fabs(point.deviationKHz) <= windowKHz;
        if (heard && (best == nullptr || std::fabs(point.deviationKHz) < std::fabs(best->deviationKHz))) {
            best = &point;
        } else if (!heard && best != nullptr) {
            found.stations.push_back({best->fieldKHz, best->ifCount, best->deviationKHz});
            best = nullptr;
        }
        if (point.locked) {
            lockStart = lockStart == nullptr ? &point : lockStart;
            lockEnd = &point;
        } else if (lockStart != nullptr) {
            found.lockRanges.push_back({lockStart->fieldKHz, lockEnd->fieldKHz});
            lockStart = nullptr;
        }
    }
    if (best != nullptr) {
        found.stations.push_back({best->fieldKHz, best->ifCount, best->deviationKHz});
    }
    if (lockStart != nullptr) {
        found.lockRanges.push_back({lockStart->fieldKHz, lockEnd->fieldKHz});
    }
    return found;
}

}  // namespace scan
