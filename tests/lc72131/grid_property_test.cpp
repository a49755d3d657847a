// Every frequency the window shows is taken back as the divider it came from: over every divider of
// every mode and step, the VCO text commits to that divider, and so does the reception text for
// intermediate frequencies of both signs. Values truly off the grid are still refused.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>

#include "lc72131/lists.h"
#include "support/separator_scope.h"
#include "tuning/number_text.h"
#include "tuning/tuning.h"

namespace {

using namespace lc72131;
using namespace tuning;

constexpr std::array<int32_t, 9> IfValues = {0, 455, -455, 450, 10700, -10700, 21400, 99999, -99999};

struct Tally {
    long checked = 0;
    long refused = 0;
    std::ostringstream first;

    void Check(const FreqEntry& entry, uint32_t divider, const std::string& what) {
        ++checked;
        if (entry.outcome != FreqEntry::Outcome::Accepted || entry.divider != divider) {
            if (refused++ < 5) {
                first << what << " gave outcome " << static_cast<int>(entry.outcome) << ", divider " << entry.divider
                      << "\n";
            }
        }
    }
};

TuningInputs Inputs(const ModeItem& mode, const StepItem& step, uint32_t divider, int32_t intermediateKHz) {
    return TuningInputs{intermediateKHz, step.kHz, divider, 7200.0, 7200, mode.halvedDivider, true};
}

TEST(GridProperty, EveryShownVcoFrequencyCommitsToItsDivider) {
    const SeparatorScope comma(',');
    Tally tally;
    for (const ModeItem& mode : Modes) {
        for (const StepItem& step : Steps) {
            for (uint32_t n = mode.limits.divMin; n <= mode.limits.divMax; ++n) {
                const std::string shown = FormatGeneral(VcoMHz(PrepareTuning(Inputs(mode, step, n, 0))));
                tally.Check(DividerFromVcoFrequency(step.kHz, StrToFloat(shown), mode.halvedDivider), n,
                            std::string(mode.text) + ", step " + std::string(step.text) + ", VCO " + shown);
            }
        }
    }
    EXPECT_EQ(tally.checked, 1615440);
    EXPECT_EQ(tally.refused, 0) << tally.first.str();
}

TEST(GridProperty, EveryShownReceptionFrequencyCommitsToItsDivider) {
    const SeparatorScope comma(',');
    Tally tally;
    for (const int32_t intermediate : IfValues) {
        for (const ModeItem& mode : Modes) {
            for (const StepItem& step : Steps) {
                // Every 23rd divider: each IF value still meets every last digit of the divider.
                for (uint32_t n = mode.limits.divMin; n <= mode.limits.divMax; n += 23) {
                    const std::string shown = FormatGeneral(RxMHz(PrepareTuning(Inputs(mode, step, n, intermediate))));
                    // As the window goes: reception text -> VCO text -> divider.
                    const std::string vco = FormatGeneral(VcoFromReception(intermediate, StrToFloat(shown)));
                    tally.Check(DividerFromVcoFrequency(step.kHz, StrToFloat(vco), mode.halvedDivider), n,
                                std::string(mode.text) + ", step " + std::string(step.text) + ", IF " +
                                    std::to_string(intermediate) + ", reception " + shown);
                }
            }
        }
    }
    EXPECT_GT(tally.checked, 600000);
    EXPECT_EQ(tally.refused, 0) << tally.first.str();
}

TEST(GridProperty, ValuesOffTheGridAreStillRefused) {
    const struct {
        double stepKHz;
        double vcoMHz;
        bool halved;
        FreqEntry::Outcome outcome;
    } cases[] = {
        {12.5, 100.01, true, FreqEntry::Outcome::OffGrid},      // 8000.8 steps
        {12.5, 100.0125, true, FreqEntry::Outcome::OddFmin},    // 8001 steps, odd
        {1, 1.4555, false, FreqEntry::Outcome::OffGrid},        // half a step
        {1, 1.455001, false, FreqEntry::Outcome::OffGrid},      // one hertz off a 1 kHz grid
        {3.125, 10.0000015625, false, FreqEntry::Outcome::OffGrid},
        {12.5, -100.0, true, FreqEntry::Outcome::OffGrid},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DividerFromVcoFrequency(c.stepKHz, c.vcoMHz, c.halved).outcome, c.outcome) << c.vcoMHz;
    }
}

}  // namespace
