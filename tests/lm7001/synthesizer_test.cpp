// The LM7001 page's model and its bus work, without a window.
#include <gtest/gtest.h>

#include <chrono>

#include "bus/serial_bus.h"
#include "lm7001/driver.h"
#include "lm7001/simulated_chip.h"
#include "support/test_data.h"

namespace {

using namespace lm7001;
using namespace std::chrono_literals;

TEST(Lm7001Synthesizer, StartsAsThePageStartsAndComposesItsWord) {
    const Synthesizer model;
    EXPECT_EQ(model.tuner.divider, 1107u);
    EXPECT_EQ(model.tuner.limits.divMin, 1u);
    EXPECT_EQ(model.tuner.limits.divMax, 16383u);
    EXPECT_EQ(model.tuner.intermediateKHz, 10700);
    EXPECT_EQ(model.Word(), 0x800453u);  // FM, 100 kHz, N = 1107
}

TEST(Lm7001Synthesizer, TheIfFollowsTheInputOnlyWhileItIsTheOtherInputsUsualOne) {
    Synthesizer model;
    EXPECT_TRUE(model.SetInput(Input::Am));
    EXPECT_EQ(model.tuner.intermediateKHz, 450);
    EXPECT_TRUE(model.SetInput(Input::Fm));
    EXPECT_EQ(model.tuner.intermediateKHz, 10700);
    model.tuner.intermediateKHz = 10725;
    EXPECT_FALSE(model.SetInput(Input::Am));
    EXPECT_EQ(model.tuner.intermediateKHz, 10725);
    EXPECT_EQ(model.input, Input::Am);
}

TEST(Lm7001Synthesizer, TheReferenceIsTheGridOfTheEntries) {
    Synthesizer model;
    model.SetReference(Reference::k25);
    EXPECT_TRUE(model.tuner.EnterVcoMHz(98.125).Accepted());
    EXPECT_EQ(model.tuner.divider, 3925u);
    EXPECT_EQ(model.tuner.EnterVcoMHz(98.13).refusal, tuning::Refusal::OffGrid);
    EXPECT_EQ(model.tuner.EnterDivider(16384).refusal, tuning::Refusal::OutOfRange);
}

TEST(Lm7001Driver, SendsItsWordOnTheButtonAndOnEveryTickOfContinuousSending) {
    std::chrono::nanoseconds now{0};
    SimulatedChip chip{[&now] { return now += 2us; }};
    SerialBus bus{chip, DefaultWiring, 0};
    bus.Run(IdleLevels());
    Driver driver;
    ChipActivity quiet;
    driver.Tick(bus, quiet);
    EXPECT_EQ(chip.FramesReceived(), 0);
    driver.Send(bus, quiet);
    EXPECT_EQ(chip.Word(), 0x800453u);
    driver.Model().autoSend = true;
    driver.Model().tuner.divider = 981;
    driver.Tick(bus, quiet);
    EXPECT_EQ(chip.FramesReceived(), 2);
    EXPECT_EQ(chip.Word() & 0x3FFFu, 981u);
    EXPECT_TRUE(chip.ProtocolErrors().empty());
}

}  // namespace
