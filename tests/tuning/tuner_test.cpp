// The tuning rules that every chip page shares, without a window: the three entries with their
// outcomes, the limits, the arrows and the IF option.
#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <string>

#include "support/separator_scope.h"
#include "tuning/number_text.h"
#include "tuning/tuner.h"

namespace {

using namespace tuning;

constexpr DividerLimits Wide{272, 65535};
constexpr DividerLimits Narrow{4, 4095};

// The LC72131 page at start: FMIN (halved), 12,5 kHz, divider 1000, IF 10700 kHz.
Tuner Fmin() { return Tuner(1000, Wide, 12.5, true, 10700); }

enum class Entry { Divider, Vco, Reception };

struct EntryCase {
    const char* what;
    Tuner tuner;
    Entry entry;
    std::optional<double> value;  // the divider, or MHz; empty: not a number
    Refusal refusal;
    uint32_t divider;         // in the outcome
    uint32_t dividerAfter;    // what the tuner holds afterwards
};

EntryOutcome Enter(Tuner& tuner, Entry entry, std::optional<double> value) {
    switch (entry) {
        case Entry::Divider: return tuner.EnterDivider(static_cast<uint32_t>(value.value_or(0)));
        case Entry::Vco: return tuner.EnterVcoMHz(value);
        case Entry::Reception: return tuner.EnterReceptionMHz(value);
    }
    return {};
}

TEST(Tuner, EachEntryAcceptsOrRefusesWithItsReason) {
    const SeparatorScope comma(',');
    Tuner amHigh(1000, Wide, 5, false, 10700);
    Tuner amLow(1000, Narrow, 1, false, 10700);
    Tuner negativeIf(1000, Wide, 12.5, true, -10700);
    const EntryCase cases[] = {
        {"divider in range", Fmin(), Entry::Divider, 5000, Refusal::None, 5000, 5000},
        {"divider above", Fmin(), Entry::Divider, 99999, Refusal::OutOfRange, 99999, 1000},
        {"divider below", Fmin(), Entry::Divider, 271, Refusal::OutOfRange, 271, 1000},
        {"divider at the limits", Fmin(), Entry::Divider, 65535, Refusal::None, 65535, 65535},
        {"VCO 100", Fmin(), Entry::Vco, 100, Refusal::None, 4000, 4000},
        {"VCO 100,025", Fmin(), Entry::Vco, 100.025, Refusal::None, 4001, 4001},
        {"VCO 100,0125: odd in FMIN", Fmin(), Entry::Vco, 100.0125, Refusal::OddFmin, 8001, 1000},
        {"VCO 100,01: off the grid", Fmin(), Entry::Vco, 100.01, Refusal::OffGrid, 8000, 1000},
        {"VCO 0", Fmin(), Entry::Vco, 0, Refusal::OutOfRange, 0, 1000},
        {"VCO -100", Fmin(), Entry::Vco, -100, Refusal::OffGrid, static_cast<uint32_t>(-8000), 1000},
        {"VCO not a number", Fmin(), Entry::Vco, std::nullopt, Refusal::NotANumber, 0, 1000},
        {"VCO 50 at 100 kHz: below", Tuner(1000, Wide, 100, true, 10700), Entry::Vco, 50, Refusal::OutOfRange, 250, 1000},
        {"VCO 21,4 in AMIN", amHigh, Entry::Vco, 21.4, Refusal::None, 4280, 4280},
        {"VCO 1,455 in AMIN low", amLow, Entry::Vco, 1.455, Refusal::None, 1455, 1455},
        {"VCO beyond a double", Fmin(), Entry::Vco, 1e306, Refusal::Overflow, 0, 1000},
        {"VCO beyond int64", Tuner(1000, Narrow, 1, false, 0), Entry::Vco, 1e16, Refusal::Overflow, 0, 1000},
        {"reception 89,3", Fmin(), Entry::Reception, 89.3, Refusal::None, 4000, 4000},
        {"reception 110,7 below the VCO", negativeIf, Entry::Reception, 110.7, Refusal::None, 4000, 4000},
        {"reception not a number", Fmin(), Entry::Reception, std::nullopt, Refusal::NotANumber, 0, 1000},
        {"reception whose VCO text is beyond a double", Fmin(), Entry::Reception, DBL_MAX, Refusal::NotANumber, 0, 1000},
    };
    for (EntryCase c : cases) {
        const EntryOutcome outcome = Enter(c.tuner, c.entry, c.value);
        EXPECT_EQ(outcome.refusal, c.refusal) << c.what;
        if (c.refusal != Refusal::Overflow && c.refusal != Refusal::NotANumber) {
            EXPECT_EQ(outcome.divider, c.divider) << c.what;
        }
        EXPECT_EQ(c.tuner.divider, c.dividerAfter) << c.what;
    }
}

TEST(Tuner, AReceptionEntryTellsTheVcoFrequencyItCameTo) {
    Tuner tuner = Fmin();
    const EntryOutcome outcome = tuner.EnterReceptionMHz(89.3);
    ASSERT_TRUE(outcome.vcoMHz);
    EXPECT_DOUBLE_EQ(*outcome.vcoMHz, 100.0);
    EXPECT_FALSE(tuner.EnterVcoMHz(100).vcoMHz) << "only a reception entry goes through the VCO field";
}

TEST(Tuner, AReceptionEntryNeedsTheIntermediateFrequency) {
    Tuner tuner = Fmin();
    tuner.intermediateKHz.reset();
    EXPECT_EQ(tuner.EnterReceptionMHz(89.3).refusal, Refusal::NoIntermediate);
    EXPECT_EQ(tuner.divider, 1000u);
}

TEST(Tuner, OverflowTellsTheArithmeticError) {
    Tuner tuner = Fmin();
    EXPECT_EQ(tuner.EnterVcoMHz(1e306).arithmeticError, OverflowMessage);
    Tuner fine(1000, Narrow, 1, false, 0);
    EXPECT_EQ(fine.EnterVcoMHz(1e16).arithmeticError, InvalidOperationMessage);
}

TEST(Tuner, NewLimitsClampWithoutAWordAndTheArrowsStopAtThem) {
    Tuner tuner(5000, Wide, 12.5, false, 0);
    tuner.SetLimits(Narrow);
    EXPECT_EQ(tuner.divider, 4095u);
    tuner.Spin(1);
    EXPECT_EQ(tuner.divider, 4095u);
    tuner.SetLimits(Wide);
    EXPECT_EQ(tuner.divider, 4095u);
    tuner.divider = 100;
    tuner.SetLimits(Wide);
    EXPECT_EQ(tuner.divider, 272u);
    tuner.Spin(-1);
    EXPECT_EQ(tuner.divider, 272u);
    tuner.Spin(1);
    EXPECT_EQ(tuner.divider, 273u);
}

TEST(Tuner, TheIfOptionDecidesWhetherReceptionEntryIsPossible) {
    Tuner tuner = Fmin();
    EXPECT_FALSE(tuner.SetInputMode(InputMode::Reception));
    EXPECT_EQ(tuner.inputMode, InputMode::Divider);
    tuner.SetUseIf(true);
    EXPECT_TRUE(tuner.SetInputMode(InputMode::Reception));
    tuner.SetUseIf(false);
    EXPECT_EQ(tuner.inputMode, InputMode::Vco) << "falls back to VCO entry, not to the divider";
    tuner.SetInputMode(InputMode::Divider);
    tuner.SetUseIf(true);
    EXPECT_EQ(tuner.inputMode, InputMode::Divider);
}

TEST(Tuner, TheVcoFrequencyIsExactAndTwiceForAHalvedDivider) {
    Tuner tuner = Fmin();
    EXPECT_EQ(tuner.VcoKHz(), 25000.0L);
    tuner.halvedDivider = false;
    tuner.stepKHz = 3.125;
    tuner.divider = 65535;
    EXPECT_EQ(tuner.VcoKHz(), 204796.875L);
}

}  // namespace
