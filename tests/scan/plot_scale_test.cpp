// The plot's ticks fall on round values (1, 2 or 5 times a power of ten, each a whole number of
// steps) whatever span a zoom leaves, and an axis that fits its data starts and ends on a tick.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "scan/plot_scale.h"

namespace {

using namespace scan;

// The step is 1, 2 or 5 times a power of ten, every tick a whole number of steps, printed with the
// decimals it needs and no more.
void ExpectRound(const Ticks& ticks, const std::string& what) {
    SCOPED_TRACE(what);
    const double decade = std::pow(10.0, std::floor(std::log10(ticks.step) + 1e-9));
    const double mantissa = ticks.step / decade;
    EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 || std::fabs(mantissa - 5) < 1e-9)
        << ticks.step;
    for (int i = 0; i < ticks.count; ++i) {
        const double steps = ticks.At(i) / ticks.step;
        EXPECT_NEAR(steps, std::round(steps), 1e-6) << ticks.At(i);
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", ticks.decimals, ticks.At(i));
        EXPECT_NEAR(std::stod(text), ticks.At(i), ticks.step * 1e-6) << text;
    }
    if (ticks.decimals > 0) {  // one decimal fewer would not do
        char text[64];
        bool needed = false;
        for (int i = 0; i < ticks.count; ++i) {
            std::snprintf(text, sizeof text, "%.*f", ticks.decimals - 1, ticks.At(i));
            needed |= std::fabs(std::stod(text) - ticks.At(i)) > ticks.step * 1e-6;
        }
        EXPECT_TRUE(needed || ticks.count < 2);
    }
}

TEST(PlotScale, TicksWithinAZoomedSpanAreRoundAndInside) {
    const struct {
        double low, high;
        int most;
    } cases[] = {
        {97.974, 98.625, 6},     // a drag zoom's odd ends
        {87.5, 108, 7},
        {95, 125, 8},
        {98.80001, 98.80312, 5}, // a few grid points
        {-8560.4, 96.2, 6},
        {0.0013, 0.0021, 4},
        {159999.9, 160000.1, 3},
    };
    for (const auto& c : cases) {
        const Ticks ticks = TicksWithin(c.low, c.high, c.most);
        const std::string what = std::to_string(c.low) + ".." + std::to_string(c.high);
        ExpectRound(ticks, what);
        ASSERT_GE(ticks.count, 2) << what;
        EXPECT_LE(ticks.count, c.most + 1) << what;
        EXPECT_GE(ticks.first, c.low - ticks.step * 1e-9) << what;
        EXPECT_LE(ticks.Last(), c.high + ticks.step * 1e-9) << what;
        // No round tick was left out at either end.
        EXPECT_LT(ticks.first - ticks.step, c.low) << what;
        EXPECT_GT(ticks.Last() + ticks.step, c.high) << what;
    }
    // The drag zoom of the report: 98.0, 98.2, 98.4, 98.6, not 97.974, 98.625, ...
    const Ticks zoomed = TicksWithin(97.974, 98.625, 6);
    EXPECT_EQ(zoomed.step, 0.2);
    EXPECT_EQ(zoomed.count, 4);
    EXPECT_NEAR(zoomed.first, 98.0, 1e-12);
    EXPECT_EQ(zoomed.decimals, 1);
}

TEST(PlotScale, AnAxisThatFitsItsDataStartsAndEndsOnATick) {
    const struct {
        double low, high;
    } cases[] = {{-8560.4, 96.2}, {-20, 20}, {-0.3, 0.7}, {-10, 10.0000001}, {3.2, 3.9}, {-5000, -20}};
    for (const auto& c : cases) {
        const Ticks ticks = TicksAround(c.low, c.high, 6);
        const std::string what = std::to_string(c.low) + ".." + std::to_string(c.high);
        ExpectRound(ticks, what);
        EXPECT_LE(ticks.first, c.low) << what;
        EXPECT_GE(ticks.Last(), c.high) << what;
        // Not wider than a step beyond the data at either end.
        EXPECT_GT(ticks.first + ticks.step, c.low) << what;
        EXPECT_LT(ticks.Last() - ticks.step, c.high) << what;
    }
}

TEST(PlotScale, ARangeOfNoWidthStillGetsAnAxis) {
    const Ticks at = TicksAround(98.8, 98.8, 6);
    EXPECT_LT(at.first, 98.8);
    EXPECT_GT(at.Last(), 98.8);
    ExpectRound(at, "98.8");
    const Ticks zero = TicksAround(0, 0, 6);
    EXPECT_EQ(zero.first, -1);
    EXPECT_EQ(zero.Last(), 1);
    EXPECT_EQ(TicksWithin(5, 5, 6).count, 1);
}

}  // namespace
