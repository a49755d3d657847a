#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "bus/serial_bus.h"
#include "lm7001/frame.h"
#include "lm7001/simulated_chip.h"
#include "lm7001/transfer.h"
#include "support/test_data.h"

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The chip on the default wiring, its line changes stamped 2 us apart.
struct Lm7001OnPort : ::testing::Test {
    std::chrono::nanoseconds now{0};
    lm7001::SimulatedChip chip{[this] { return now += 2us; }};
    ScopedPortIo installed{chip};
    SerialBus bus{InstalledPortIo(), DefaultWiring, 0};

    void Idle() {
        bus.Run(IdleLevels());
    }
};

TEST_F(Lm7001OnPort, WordsArriveWholeAndStatusLinesReadHigh) {
    Idle();
    lm7001::WriteWord(bus, 0x800453);
    lm7001::WriteWord(bus, 0xC008A6);
    EXPECT_EQ(chip.Word(), 0xC008A6u);
    EXPECT_EQ(chip.FramesReceived(), 2);
    EXPECT_THAT(chip.ProtocolErrors(), IsEmpty());
    EXPECT_EQ(chip.Read(LptStatusPort) & 0xF8, 0xF8);
}

TEST_F(Lm7001OnPort, CheckerFindsShortFramesAndDataMovingUnderAHighClock) {
    Idle();
    BusScript shortFrame;
    shortFrame.Set(BusStep::Cl, 0);
    shortFrame.Set(BusStep::Ce, 1);
    for (int i = 0; i < 23; ++i) {
        shortFrame.Set(BusStep::Cl, 1);
        shortFrame.Set(BusStep::Cl, 0);
    }
    shortFrame.Set(BusStep::Ce, 0);
    bus.Run(shortFrame);

    BusScript dataUnderClock;
    dataUnderClock.Set(BusStep::Ce, 1);
    dataUnderClock.Set(BusStep::Cl, 1);
    dataUnderClock.Set(BusStep::Di, 1);
    bus.Run(dataUnderClock);
    EXPECT_THAT(chip.ProtocolErrors(),
                ElementsAre(HasSubstr("frame of 23 bits discarded"), HasSubstr("DATA changed while CL was high")));
    EXPECT_EQ(chip.FramesReceived(), 0);
}

TEST(Lm7001Timing, PhasesShorterThanTheChipsMinimumAreReported) {
    std::chrono::nanoseconds now{0};
    lm7001::SimulatedChip chip{[&now] { return now += 500ns; }};
    ScopedPortIo installed(chip);
    SerialBus bus(InstalledPortIo(), DefaultWiring, 0);
    lm7001::WriteWord(bus, 0x800453);
    EXPECT_EQ(chip.Word(), 0x800453u);  // taken all the same
    ASSERT_FALSE(chip.ProtocolErrors().empty());
    EXPECT_THAT(chip.ProtocolErrors().front(), HasSubstr("at least 1000 ns needed"));
}

}  // namespace
