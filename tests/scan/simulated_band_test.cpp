// The band the simulated LC72131 hears: its settings text, its lock range and what its IF counter sees.
#include <gtest/gtest.h>

#include <cmath>

#include "lc72131/simulated_band.h"

namespace {

using lc72131::SimulatedBand;

TEST(SimulatedBand, SettingsReadFromTheText) {
    std::string error;
    const auto band = SimulatedBand::Parse("vco=96-122.5,if=-455,stations=88.1@0.5/101.7,seed=7", error);
    ASSERT_TRUE(band) << error;
    EXPECT_EQ(*band->vcoLowMHz, 96);
    EXPECT_EQ(*band->vcoHighMHz, 122.5);
    EXPECT_EQ(band->ifKHz, -455);
    ASSERT_EQ(band->stations.size(), 2u);
    EXPECT_EQ(band->stations[0].strength, 0.5);
    EXPECT_EQ(band->stations[1].strength, 1.0);
    EXPECT_EQ(band->seed, 7u);

    for (const char* bad : {"vco=120-96", "vco=96", "if=0", "stations=88.1@1.5", "stations=", "seed=-1", "loud=1"}) {
        EXPECT_FALSE(SimulatedBand::Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(SimulatedBand, ItLocksOnlyInsideItsVcoRange) {
    std::string error;
    const auto band = SimulatedBand::Parse("vco=96-122", error);
    EXPECT_TRUE(band->OutsideLockRange(95999));
    EXPECT_FALSE(band->OutsideLockRange(96000));
    EXPECT_FALSE(band->OutsideLockRange(122000));
    EXPECT_TRUE(band->OutsideLockRange(122001));
    EXPECT_FALSE(SimulatedBand::Parse("", error)->OutsideLockRange(5));
}

TEST(SimulatedBand, TheCounterSeesTheIfNearAStationAndNoiseElsewhere) {
    std::string error;
    const auto band = SimulatedBand::Parse("stations=98.5/101.1@0.2", error);
    for (uint64_t draw = 0; draw < 50; ++draw) {
        // In tune: the IF within the noise; 30 kHz off tune: the IF moved by the mistuning.
        EXPECT_NEAR(band->IfInputKHz(98500 + 10700, draw), 10700, 0.5);
        EXPECT_NEAR(band->IfInputKHz(98530 + 10700, draw), 10730, 0.5);
        // A weak station is lost sooner off tune; away from every station only noise, far from the IF.
        EXPECT_GT(std::fabs(band->IfInputKHz(101130 + 10700, draw) - 10700), 1000);
        EXPECT_GT(std::fabs(band->IfInputKHz(95000 + 10700, draw) - 10700), 1000);
    }
    // The same seed gives the same counts.
    EXPECT_EQ(band->IfInputKHz(95000, 3), SimulatedBand::Parse("stations=98.5/101.1@0.2", error)->IfInputKHz(95000, 3));
}

}  // namespace
