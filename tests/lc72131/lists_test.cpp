#include <gtest/gtest.h>

#include "lc72131/lists.h"
#include "support/separator_scope.h"
#include "tuning/number_text.h"

namespace {

using namespace lc72131;

TEST(Lists, StepTextsReadAsTheirValuesUnderACommaSeparator) {
    const SeparatorScope scope(',');
    for (const StepItem& step : Steps) {
        EXPECT_EQ(StrToFloat(step.text), step.kHz) << step.text;
    }
}

TEST(Lists, ModesCarryTheirLimitsAndOnlyFminHalvesTheDivider) {
    EXPECT_EQ(Of(Modes, Mode::Fmin).limits.divMin, 272u);
    EXPECT_EQ(Of(Modes, Mode::AmHigh).limits.divMax, 65535u);
    EXPECT_EQ(Of(Modes, Mode::AmLow).limits.divMin, 4u);
    EXPECT_EQ(Of(Modes, Mode::AmLow).limits.divMax, 4095u);
    EXPECT_TRUE(Of(Modes, Mode::Fmin).halvedDivider);
    EXPECT_FALSE(Of(Modes, Mode::AmHigh).halvedDivider);
    EXPECT_FALSE(Of(Modes, Mode::AmLow).halvedDivider);
}

TEST(Lists, GateTimesWaitTheUpperEndOfTheChipsDelayBeforeCounting) {
    const int ms[] = {4, 8, 32, 64};
    const int wait[] = {2, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(GateTimes[static_cast<std::size_t>(i)].ms, ms[i]);
        EXPECT_EQ(GateTimes[static_cast<std::size_t>(i)].waitBeforeCount.count(), wait[i]);
    }
}

}  // namespace
