// The LC72131 page's model and its bus work, without a window: what it holds at start, the rules
// of the mode, and the tick's work on the simulated chip.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "bus/serial_bus.h"
#include "lc72131/driver.h"
#include "lc72131/simulated_chip.h"
#include "support/test_data.h"

namespace {

using namespace lc72131;
using namespace std::chrono_literals;

TEST(Lc72131Synthesizer, StartsAsTheWindowStartsAndComposesItsFrames) {
    const Synthesizer model;
    EXPECT_EQ(model.tuner.divider, 1000u);
    EXPECT_EQ(model.tuner.limits.divMin, 272u);
    EXPECT_EQ(model.tuner.limits.divMax, 65535u);
    EXPECT_EQ(model.In1(0), StartUpIn1);
    EXPECT_EQ(model.In2(), StartUpIn2);
    EXPECT_EQ(model.In1(1), StartUpIn1 | 1u << 18) << "CTE";
    const tuning::TuningBasis basis = model.Basis();
    EXPECT_EQ(basis.vcoKHz, 25000.0);
    EXPECT_EQ(basis.crystalFactor, 1.0);
    EXPECT_EQ(basis.intermediateKHz, 10700);
}

TEST(Lc72131Synthesizer, LimitsFollowTheModeAndTheDividerIsClampedWithoutAWord) {
    struct Case {
        Mode mode;
        uint32_t before;
        uint32_t min, max, after;
        bool halved;
    };
    const Case cases[] = {
        {Mode::AmLow, 5000, 4, 4095, 4095, false},
        {Mode::Fmin, 100, 272, 65535, 272, true},
        {Mode::AmHigh, 4000, 272, 65535, 4000, false},
        {Mode::AmHigh, 3, 272, 65535, 272, false},
    };
    for (const Case& c : cases) {
        Synthesizer model;
        model.tuner.divider = c.before;
        model.SetMode(c.mode);
        EXPECT_EQ(model.tuner.limits.divMin, c.min);
        EXPECT_EQ(model.tuner.limits.divMax, c.max);
        EXPECT_EQ(model.tuner.divider, c.after) << static_cast<int>(c.mode) << " from " << c.before;
        EXPECT_EQ(model.tuner.halvedDivider, c.halved);
    }
}

TEST(Lc72131Synthesizer, TheStepSetsTheGridOfTheEntries) {
    Synthesizer model;
    model.SetStep(Step::k100);
    EXPECT_EQ(model.tuner.EnterVcoMHz(50).refusal, tuning::Refusal::OutOfRange);  // 250 < 272
    model.SetMode(Mode::AmHigh);
    model.SetStep(Step::k5);
    EXPECT_TRUE(model.tuner.EnterVcoMHz(21.4).Accepted());
    EXPECT_EQ(model.tuner.divider, 4280u);
    EXPECT_EQ(ComposeIn1(model.Controls(), 0) & 0xFFFFu, 4280u);
}

// Counts what the bus work showed, in order.
struct Seen final : ChipActivity {
    void SendingMode(SendingModeText text) override { log += text == SendingModeText::Continuous ? "C " : "D "; }
    void SpinnerTurned(char picture) override { log += std::string("spin") + picture + " "; }
    void Writing() override { log += "W "; }
    void Reading() override { log += "R "; }
    void StatusBitArrived(int32_t position) override { bits.push_back(position); }
    void StatusRead() override { log += "count "; }
    void DoSampled() override { log += "DO "; }
    std::string log;
    std::vector<int32_t> bits;
};

class DriverOnChip : public ::testing::Test {
protected:
    void SetUp() override { bus.Run(IdleLevels()); }

    std::chrono::nanoseconds countNow{1s};
    SimulatedChip chip{[this] { return countNow; }};
    SerialBus bus{chip, DefaultWiring, BusDelayCount / 10};
    Driver driver;
    Synthesizer& model = driver.Model();
    Seen seen;
};

TEST_F(DriverOnChip, SendPutsTheModelsFramesOnTheChip) {
    model.tuner.divider = 4000;
    driver.Send(bus, seen);
    EXPECT_EQ(chip.In1() & 0xFFFFu, 4000u);
    EXPECT_EQ(chip.In2(), StartUpIn2);
    EXPECT_EQ(seen.log, "W ");
    EXPECT_TRUE(chip.ProtocolErrors().empty());
}

TEST_F(DriverOnChip, ATickOfContinuousSendingSendsReadsAndKeepsTheAnswer) {
    model.options.SetAutoSend(true);
    driver.Tick(bus, seen);
    EXPECT_EQ(seen.log, "C W R count DO ");
    EXPECT_EQ(seen.bits.size(), 24u);
    EXPECT_TRUE(model.status.pllLock);
    EXPECT_FALSE(model.status.noLink);
    EXPECT_TRUE(model.doPin) << "DO shows the lock";
    EXPECT_EQ(model.spinnerTick, 1);
}

TEST_F(DriverOnChip, TheIfCounterStartsOnOneTickAndIsReadOnTheNext) {
    chip.SetIfInputKHz(10700);
    model.options.SetIfCounter(true);
    model.gateTime = GateTime::Ms4;
    driver.Tick(bus, seen);
    EXPECT_EQ(seen.log, "C W W ");
    EXPECT_EQ(model.counterPhase, 1);
    countNow += 100ms;
    driver.Tick(bus, seen);
    EXPECT_EQ(model.counterPhase, 0);
    EXPECT_EQ(model.status.ifCount, 42800u);
    EXPECT_EQ(model.MeasuredIfKHz(), 10700u);
}

}  // namespace
