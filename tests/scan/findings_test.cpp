// From the counts to the stations and the lock ranges.
#include <gtest/gtest.h>

#include "scan/findings.h"

namespace {

using namespace scan;

// A run of points 100 kHz apart, with their lock flags and IF readings in kHz.
std::vector<Measurement> Points(const std::vector<std::pair<bool, double>>& readings) {
    std::vector<Measurement> points;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const auto count = static_cast<uint32_t>(readings[i].second * 32);
        points.push_back(Measure(88000 + 100.0L * static_cast<long double>(i), static_cast<uint32_t>(i), readings[i].first,
                                 count, 32, 10700));
    }
    return points;
}

TEST(ScanFindings, AMeasurementIsTheCountOverTheGateAgainstTheNominalIf) {
    const Measurement m = Measure(98500, 4368, true, 342404, 32, -10700);
    EXPECT_DOUBLE_EQ(m.ifKHz, 10700.125);
    EXPECT_DOUBLE_EQ(m.deviationKHz, 0.125);  // against the IF's magnitude
}

TEST(ScanFindings, ARunOfHeardPointsIsOneStationAtItsPointNearestTheIf) {
    const Findings found = Find(Points({{true, 4000},
                                        {true, 10703},    // a run of three: the middle one is nearest
                                        {true, 10700.5},
                                        {true, 10696},
                                        {true, 3000},
                                        {false, 10700},   // unlocked: no station, whatever it counts
                                        {true, 10720},    // beyond the window
                                        {true, 10699}}),  // the last point
                                5.0);
    ASSERT_EQ(found.stations.size(), 2u);
    EXPECT_EQ(found.stations[0].fieldKHz, 88200);
    EXPECT_EQ(found.stations[0].ifCount, 342416u);
    EXPECT_DOUBLE_EQ(found.stations[0].deviationKHz, 0.5);
    EXPECT_EQ(found.stations[1].fieldKHz, 88700);
    EXPECT_DOUBLE_EQ(found.stations[1].deviationKHz, -1.0);
}

TEST(ScanFindings, LockRangesAreTheRunsOfLockedPoints) {
    const Findings found = Find(Points({{false, 0}, {true, 0}, {true, 0}, {false, 0}, {true, 0}}), 5.0);
    ASSERT_EQ(found.lockRanges.size(), 2u);
    EXPECT_EQ(found.lockRanges[0].low, 88100);
    EXPECT_EQ(found.lockRanges[0].high, 88200);
    EXPECT_EQ(found.lockRanges[1].low, 88400);
    EXPECT_EQ(found.lockRanges[1].high, 88400);
    EXPECT_TRUE(Find({}, 5.0).stations.empty());
}

}  // namespace
