#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "tuning/number_text.h"
#include "support/separator_scope.h"
#include "tuning/tuning.h"

namespace {

using namespace tuning;

// ---- limits ----

constexpr DividerLimits Wide{272, 65535};
constexpr DividerLimits Narrow{4, 4095};

TEST(ModeLimitsTest, ClampRaisesOrLowersSilently) {
    EXPECT_EQ(ClampToLimits(5000, Narrow), 4095u);
    EXPECT_EQ(ClampToLimits(100, Wide), 272u);
    EXPECT_EQ(ClampToLimits(4000, Wide), 4000u);
    EXPECT_EQ(ClampToLimits(static_cast<uint32_t>(-5), Wide), 65535u);
}

TEST(ModeLimitsTest, SpinStaysAtTheLimits) {
    const DividerLimits wide = Wide;
    const DividerLimits narrow = Narrow;
    EXPECT_EQ(SpinDivider(1000, 1, wide), 1001u);
    EXPECT_EQ(SpinDivider(1000, -1, wide), 999u);
    EXPECT_EQ(SpinDivider(65535, 1, wide), 65535u);
    EXPECT_EQ(SpinDivider(272, -1, wide), 272u);
    EXPECT_EQ(SpinDivider(4095, 1, narrow), 4095u);
    EXPECT_EQ(SpinDivider(4, -1, narrow), 4u);
}

// ---- the frequency display ----

TuningInputs StartUp() {
    return TuningInputs{10700, 12.5, 1000, 7200.0, 7200, true, false};
}

struct DisplayCase {
    const char* name;
    TuningInputs inputs;
    char separator;
    TuningDisplay expected;
};

class TuningDisplayTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(TuningDisplayTest, AllFieldsOfTheRecompute) {
    const DisplayCase& c = GetParam();
    const SeparatorScope scope(c.separator);
    const TuningDisplay shown = ComputeTuningDisplay(c.inputs);
    EXPECT_EQ(shown.dividerText, c.expected.dividerText);
    EXPECT_EQ(shown.freqText, c.expected.freqText);
    EXPECT_EQ(shown.realFreqText, c.expected.realFreqText);
    EXPECT_EQ(shown.realRxFreqText, c.expected.realRxFreqText);
    EXPECT_EQ(shown.rxFreqText, c.expected.rxFreqText);
}

DisplayCase With(const char* name, char separator, TuningDisplay expected, void (*change)(TuningInputs&)) {
    TuningInputs inputs = StartUp();
    change(inputs);
    return {name, inputs, separator, std::move(expected)};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TuningDisplayTest,
    ::testing::Values(
        With("StartUp", ',', {"1000", "25", "25.00000", "14.30000", ""}, [](TuningInputs&) {}),
        With("Mode2ClampedTo4095", ',', {"4095", "51,1875", "51.18750", "40.48750", ""},
             [](TuningInputs& in) {
                 in.divider = 4095;
                 in.halvedDivider = false;
             }),
        With("Mode2PointSeparator", '.', {"4095", "51.1875", "51.18750", "40.48750", ""},
             [](TuningInputs& in) {
                 in.divider = 4095;
                 in.halvedDivider = false;
             }),
        With("Mode0RaisedTo272", ',', {"272", "6,8", "6.80000", "-3.90000", ""},
             [](TuningInputs& in) { in.divider = 272; }),
        With("Mode1HalvesTheVco", ',', {"4000", "50", "50.00000", "39.30000", ""},
             [](TuningInputs& in) {
                 in.divider = 4000;
                 in.halvedDivider = false;
             }),
        With("NegativeIf", ',', {"4000", "100", "100.00000", "110.70000", "110,7"},
             [](TuningInputs& in) {
                 in.divider = 4000;
                 in.intermediateKHz = -10700;
                 in.useIf = true;
             }),
        With("IfOptionOffStillComputesCorrectedReception", ',', {"4000", "100", "100.00000", "89.30000", ""},
             [](TuningInputs& in) { in.divider = 4000; }),
        With("RealCrystal", ',', {"4000", "100", "100.02083", "89.32083", "89,3"},
             [](TuningInputs& in) {
                 in.divider = 4000;
                 in.crystalKHz = 7201.5;
                 in.useIf = true;
             }),
        With("Nominal4500WithField7200", ',', {"4000", "100", "160.00000", "149.30000", ""},
             [](TuningInputs& in) {
                 in.divider = 4000;
                 in.nominalCrystalKHz = 4500;
             }),
        With("CrystalZero", ',', {"4000", "100", "0.00000", "-10.70000", ""},
             [](TuningInputs& in) {
                 in.divider = 4000;
                 in.crystalKHz = 0.0;
             }),
        With("SmallestStepOddDivider", ',', {"4001", "8,002", "8.00200", "-2.69800", "-2,698"},
             [](TuningInputs& in) {
                 in.divider = 4001;
                 in.stepKHz = 1.0;
                 in.useIf = true;
             })),
    [](const ::testing::TestParamInfo<DisplayCase>& param) { return std::string(param.param.name); });

TEST(TuningFrequenciesTest, OverflowOfACorrectedValueIsAFloatingPointError) {
    TuningInputs inputs{10700, 100.0, 65535, 1.7e308, 4500, true, false};
    try {
        ComputeTuningDisplay(inputs);
        FAIL() << "no overflow";
    } catch (const FloatingPointError& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
    inputs.crystalKHz = 1e300;  // well inside the range
    EXPECT_NO_THROW(ComputeTuningDisplay(inputs));
}

TEST(StoreDoubleTest, RoundsToNearestAndTrapsOnlyBeyondTheRange) {
    // Extended values beyond the double's range, made of doubles (a long double holds no more on ARM).
    const Extended edge = Extended(DBL_MAX) + 0x1p970;  // halfway between DBL_MAX and 2^1024
    EXPECT_EQ(StoreDouble(edge - 0x1p960), DBL_MAX);
    EXPECT_THROW(StoreDouble(edge), FloatingPointError);
    EXPECT_THROW(StoreDouble(-edge), FloatingPointError);
    EXPECT_EQ(StoreDouble(Extended(0x1p-1000) * 0x1p-80), 0.0);  // underflow is quiet
    EXPECT_THROW(StoreDouble(Extended(0.0) / 0.0), FloatingPointError);
    EXPECT_EQ(StoreDouble(Extended(DBL_MAX) * 2.0 - DBL_MAX), DBL_MAX);  // only the stored value counts
}

// ---- the divider from a typed frequency ----

struct EntryCase {
    double stepKHz;
    double vcoMHz;
    bool fmin;
    FreqEntry::Outcome outcome;
    uint32_t divider;
};

class VcoEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(VcoEntryTest, ExactGridAndEvenFmin) {
    const EntryCase c = GetParam();
    const FreqEntry entry = DividerFromVcoFrequency(c.stepKHz, c.vcoMHz, c.fmin);
    EXPECT_EQ(entry.outcome, c.outcome) << c.vcoMHz;
    EXPECT_EQ(entry.divider, c.divider) << c.vcoMHz;
}

using O = FreqEntry::Outcome;
INSTANTIATE_TEST_SUITE_P(
    Examples, VcoEntryTest,
    ::testing::Values(EntryCase{12.5, 100.0, true, O::Accepted, 4000}, EntryCase{12.5, 100.0125, true, O::OddFmin, 8001},
                      EntryCase{12.5, 100.025, true, O::Accepted, 4001},
                      EntryCase{12.5, 100.01, true, O::OffGrid, 8000},  // 8000.8 truncated
                      EntryCase{100, 50.0, true, O::Accepted, 250},      // the range check refuses it later
                      EntryCase{5, 21.4, false, O::Accepted, 4280}, EntryCase{1, 1.455, false, O::Accepted, 1455},
                      EntryCase{12.5, 100.0125, false, O::Accepted, 8001}, EntryCase{12.5, 0.0, true, O::Accepted, 0},
                      EntryCase{12.5, -100.0, true, O::OffGrid, 4294959296u},  // low 32 bits of -8000
                      EntryCase{1, 4294967.296, false, O::OffGrid, 0},        // 2^32 keeps no low bits
                      EntryCase{1, 9.2e15, false, O::OffGrid, 2643984384u}));

TEST(VcoEntryErrorTest, QuotientBeyondInt64IsAnInvalidOperation) {
    for (double vco : {1e16, -1e16, 1.7e305}) {
        try {
            DividerFromVcoFrequency(1.0, vco, false);
            ADD_FAILURE() << vco;
        } catch (const FloatingPointError& e) {
            EXPECT_STREQ(e.what(), "Invalid floating point operation") << vco;
        }
    }
}

TEST(VcoEntryErrorTest, KiloHertzBeyondTheDoubleRangeIsAnOverflow) {
    for (double vco : {1e306, -1e306}) {
        try {
            DividerFromVcoFrequency(12.5, vco, true);
            ADD_FAILURE() << vco;
        } catch (const FloatingPointError& e) {
            EXPECT_STREQ(e.what(), "Floating point overflow") << vco;
        }
    }
}

// ---- reception entry, through the VCO text as the window does it ----

TEST(ReceptionEntryTest, ReachesTheDividerThroughTheVcoText) {
    const SeparatorScope scope(',');
    struct Case {
        int32_t ifKHz;
        const char* reception;
    };
    for (const Case c : {Case{10700, "89,3"}, Case{-10700, "110,7"}}) {
        const std::string vcoText = FormatGeneral(VcoFromReception(c.ifKHz, StrToFloat(c.reception)));
        EXPECT_EQ(vcoText, "100") << c.reception;
        const FreqEntry entry = DividerFromVcoFrequency(12.5, StrToFloat(vcoText), true);
        EXPECT_EQ(entry.outcome, O::Accepted);
        EXPECT_EQ(entry.divider, 4000u);
    }
}

}  // namespace
