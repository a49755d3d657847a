// Every frequency the page shows is taken back by the page's model as the divider it came from: over
// every divider of every mode and step, the VCO text commits to that divider, and so does the
// reception text for intermediate frequencies of both signs. Values truly off the grid are still refused.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>

#include "lc72131/lists.h"
#include "lc72131/synthesizer.h"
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

    void Check(const EntryOutcome& entry, uint32_t dividerAfter, uint32_t divider, const std::string& what) {
        ++checked;
        if (!entry.Accepted() || entry.divider != divider || dividerAfter != divider) {
            if (refused++ < 5) {
                first << what << " gave refusal " << static_cast<int>(entry.refusal) << ", divider " << entry.divider
                      << "\n";
            }
        }
    }
};

// The model of the page in a mode and with a step, as the user would set them.
lc72131::Synthesizer Page(Mode mode, Step step, int32_t intermediateKHz) {
    lc72131::Synthesizer page;
    page.SetMode(mode);
    page.SetStep(step);
    page.tuner.intermediateKHz = intermediateKHz;
    page.tuner.SetUseIf(true);
    return page;
}

TEST(GridProperty, EveryShownVcoFrequencyCommitsToItsDivider) {
    const SeparatorScope comma(',');
    Tally tally;
    for (std::size_t m = 0; m < Modes.size(); ++m) {
        for (std::size_t s = 0; s < Steps.size(); ++s) {
            const ModeItem& mode = Modes[m];
            lc72131::Synthesizer page = Page(static_cast<Mode>(m), static_cast<Step>(s), 0);
            for (uint32_t n = mode.limits.divMin; n <= mode.limits.divMax; ++n) {
                page.tuner.divider = n;
                const std::string shown = FormatGeneral(VcoMHz(page.Basis()));
                page.tuner.divider = mode.limits.divMin == n ? mode.limits.divMax : mode.limits.divMin;
                const EntryOutcome entry = page.tuner.EnterVcoMHz(StrToFloat(shown));
                tally.Check(entry, page.tuner.divider, n,
                            std::string(mode.text) + ", step " + std::string(Steps[s].text) + ", VCO " + shown);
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
        for (std::size_t m = 0; m < Modes.size(); ++m) {
            for (std::size_t s = 0; s < Steps.size(); ++s) {
                const ModeItem& mode = Modes[m];
                lc72131::Synthesizer page = Page(static_cast<Mode>(m), static_cast<Step>(s), intermediate);
                // Every 23rd divider: each IF value still meets every last digit of the divider.
                for (uint32_t n = mode.limits.divMin; n <= mode.limits.divMax; n += 23) {
                    page.tuner.divider = n;
                    const std::string shown = FormatGeneral(RxMHz(page.Basis()));
                    page.tuner.divider = mode.limits.divMin == n ? mode.limits.divMax : mode.limits.divMin;
                    const EntryOutcome entry = page.tuner.EnterReceptionMHz(StrToFloat(shown));
                    tally.Check(entry, page.tuner.divider, n,
                                std::string(mode.text) + ", step " + std::string(Steps[s].text) + ", IF " +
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
