// The range \dump_state advertises is exactly what F takes, on both chips' models, for every mode or
// input, every step or reference, and every IF setting: its ends are taken and read back as they are,
// a hertz beyond either end is refused, and it never reaches 0 Hz.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "lc72131/driver.h"
#include "lm7001/driver.h"
#include "remote/chip_rig.h"
#include "remote/rigctl_protocol.h"

namespace {

// A host with one chip in front; sending and showing are the window's business.
class OneChipHost final : public remote::ChipRigHost {
public:
    explicit OneChipHost(ChipDriver& chip) : chip_(chip) {}
    ChipDriver& Front() override { return chip_; }
    void Tuned(ChipDriver&, double) override {}
    void Refused(ChipDriver&, double, const tuning::EntryOutcome&) override {}

private:
    ChipDriver& chip_;
};

struct Advertised {
    long long lowHz;
    long long highHz;
};

// The receive range of a \dump_state answer: its fourth line, or nothing when that line ends the list.
std::optional<Advertised> RangeOf(const std::string& state) {
    std::istringstream in(state);
    std::string line;
    for (int i = 0; i < 4; ++i) {
        std::getline(in, line);
    }
    if (line.rfind("0 0 0 0 0 0 0", 0) == 0) {
        return std::nullopt;
    }
    double low = 0;
    double high = 0;
    EXPECT_EQ(std::sscanf(line.c_str(), "%lf %lf", &low, &high), 2) << line;
    return Advertised{static_cast<long long>(low), static_cast<long long>(high)};
}

std::string Hz(long long hz) { return std::to_string(hz); }

// What one page setting advertises, checked against what F does with it.
void CheckAdvertisedRangeIsWhatFTakes(ChipDriver& chip, const std::string& setting) {
    SCOPED_TRACE(setting);
    OneChipHost host(chip);
    remote::ChipRig rig(host);
    remote::Session session(rig);
    const auto ask = [&](const std::string& line) { return session.Respond(line + "\n").text; };
    const std::optional<Advertised> range = RangeOf(ask("\\dump_state"));
    for (const char* below : {"F 0", "F -1", "F -100000000"}) {
        EXPECT_EQ(ask(below), "RPRT -1\n") << below;
    }
    if (!range) {
        // Nothing advertised: nothing taken, wherever the VCO could go.
        for (long long hz = 100000; hz <= 200000000; hz += 999999) {
            ASSERT_EQ(ask("F " + Hz(hz)), "RPRT -1\n") << hz;
        }
        return;
    }
    EXPECT_GT(range->lowHz, 0);
    EXPECT_LE(range->lowHz, range->highHz);
    const std::string low = Hz(range->lowHz);
    const std::string high = Hz(range->highHz);
    EXPECT_EQ(ask("F " + low), "RPRT 0\n");
    EXPECT_EQ(ask("f"), low + "\n");
    EXPECT_EQ(ask("F " + high), "RPRT 0\n");
    EXPECT_EQ(ask("f"), high + "\n");
    EXPECT_EQ(ask("F " + Hz(range->lowHz - 1)), "RPRT -1\n");
    EXPECT_EQ(ask("F " + Hz(range->highHz + 1)), "RPRT -1\n");
    EXPECT_EQ(ask("f"), high + "\n") << "a refusal changes nothing";
}

struct IfSetting {
    const char* name;
    bool useIf;
    std::optional<int32_t> kHz;
};

// Off; the usual IFs above and below the VCO; one so large that every reception frequency would lie
// at or below 0 Hz; none at all (the field holds no number).
constexpr IfSetting IfSettings[] = {
    {"IF off", false, 10700},  {"IF 10700", true, 10700}, {"IF -10700", true, -10700}, {"IF 450", true, 450},
    {"IF 0", true, 0},         {"IF 455", true, 455},     {"IF 200000", true, 200000}, {"IF no number", true, std::nullopt},
};

void Apply(tuning::Tuner& tuner, const IfSetting& setting) {
    tuner.intermediateKHz = setting.kHz;
    tuner.SetUseIf(setting.useIf);
}

TEST(AdvertisedRange, Lc72131EveryModeStepAndIf) {
    for (const lc72131::ModeItem& mode : lc72131::Modes) {
        for (const lc72131::StepItem& step : lc72131::Steps) {
            for (const IfSetting& intermediate : IfSettings) {
                lc72131::Driver chip;
                chip.Model().SetMode(static_cast<lc72131::Mode>(&mode - lc72131::Modes.data()));
                chip.Model().SetStep(static_cast<lc72131::Step>(&step - lc72131::Steps.data()));
                Apply(chip.Tuning(), intermediate);
                CheckAdvertisedRangeIsWhatFTakes(
                    chip, std::string(mode.text) + ", " + std::string(step.text) + " kHz, " + intermediate.name);
            }
        }
    }
}

TEST(AdvertisedRange, Lm7001EveryInputReferenceAndIf) {
    for (const lm7001::InputItem& input : lm7001::Inputs) {
        for (const lm7001::ReferenceItem& reference : lm7001::References) {
            for (const IfSetting& intermediate : IfSettings) {
                lm7001::Driver chip;
                chip.Model().SetInput(static_cast<lm7001::Input>(&input - lm7001::Inputs.data()));
                chip.Model().SetReference(static_cast<lm7001::Reference>(&reference - lm7001::References.data()));
                Apply(chip.Tuning(), intermediate);
                CheckAdvertisedRangeIsWhatFTakes(
                    chip, std::string(input.text) + ", " + std::string(reference.text) + " kHz, " + intermediate.name);
            }
        }
    }
}

// The cases the table holds by name: where the IF cuts the range at the first grid point above 0 Hz,
// and where it leaves nothing.
TEST(AdvertisedRange, TheIfCutsTheRangeAtTheFirstFrequencyAboveZero) {
    lc72131::Driver chip;
    chip.Model().SetMode(lc72131::Mode::AmHigh);  // 2-40 MHz, 12,5 kHz: the VCO from 3,4 MHz (divider 272)
    chip.Tuning().SetUseIf(true);                 // IF 10700 kHz
    OneChipHost host(chip);
    remote::ChipRig rig(host);
    remote::Session session(rig);
    const std::optional<Advertised> range = RangeOf(session.Respond("\\dump_state\n").text);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->lowHz, 12500);  // divider 857: 10712,5 kHz less the IF
    EXPECT_EQ(range->highHz, 29300000);
    chip.Model().SetMode(lc72131::Mode::AmLow);  // 0,5-10 MHz: all of it below the IF
    EXPECT_FALSE(RangeOf(session.Respond("\\dump_state\n").text));
}

}  // namespace
