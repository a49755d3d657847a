#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "bus/lpt_port.h"
#include "bus/serial_bus.h"
#include "lc72131/control_frames.h"
#include "lc72131/simulated_chip.h"
#include "lc72131/status_frame.h"
#include "lc72131/transfer.h"
#include "support/test_data.h"

namespace {

using namespace lc72131;

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr BusLines ChipLines{0, 1, 2, 1};  // the lines the chip is wired to

ControlSettings StartUp() { return StartUpSettings(); }

// The chip on an installed port with the lines at their idle levels, a fake clock for the IF counter,
// and the real bus timing (so the protocol checker sees the program's own intervals).
class ChipOnPort : public ::testing::Test {
protected:
    std::chrono::nanoseconds now{1s};
    SimulatedChip chip{[this] { return now; }};

    void SetUp() override {
        InstallPortIo(chip);
        SetLptLine(ChipLines.ce, 0);
        SetLptLine(ChipLines.cl, 1);
        SetLptLine(ChipLines.di, 0);
    }

    static void Send(const ControlSettings& s, uint8_t counterStart = 0) {
        SerialBus bus(InstalledPortIo(), ChipLines);
        WriteFrames(bus, ComposeIn1(s, counterStart), ComposeIn2(s));
    }
    static StatusFrame Read() {
        SerialBus bus(InstalledPortIo(), ChipLines);
        return DecodeStatusFrame(ReadFrame(bus));
    }
    // DO outside a transfer, as the window samples it after a read.
    static int32_t DoPin() { return GetLptStatusLine(ChipLines.doIndex); }
};

TEST_F(ChipOnPort, StartUpFramesArriveAndTheAnswerShowsLockAndIdlePins) {
    Send(StartUp());
    EXPECT_EQ(chip.In1(), 0x4A03E8u);
    EXPECT_EQ(chip.In2(), 0x132200u);
    EXPECT_EQ(chip.FramesReceived(), 2);

    const StatusFrame f = Read();
    EXPECT_TRUE(f.pllLock);  // 2 x 1000 x 12.5 kHz = 25 MHz
    EXPECT_TRUE(f.io1);      // inputs, nothing applied: high
    EXPECT_TRUE(f.io2);
    EXPECT_FALSE(f.noLink);
    EXPECT_EQ(f.ifCount, 0u);  // no count started
    EXPECT_EQ(DoPin(), 1);     // "Lock?" while locked
    for (const int32_t unconnected : {0, 2, 3, 4}) {
        EXPECT_EQ(GetLptStatusLine(unconnected), 1) << "status line " << unconnected;
    }
    EXPECT_THAT(chip.ProtocolErrors(), IsEmpty());
}

TEST_F(ChipOnPort, LockFollowsTheDivisionTheChipWasGiven) {
    struct Case {
        const char* name;
        std::function<void(ControlSettings&)> change;
        bool locked;
    };
    const Case cases[] = {
        {"FMIN 2 x 272 x 12.5 kHz = 6.8 MHz", [](auto& s) { s.divider = 272; }, false},
        {"FMIN 2 x 6400 x 12.5 kHz = 160 MHz", [](auto& s) { s.divider = 6400; }, true},
        {"AMIN 2-40: 1000 x 12.5 kHz", [](auto& s) { s.mode = Mode::AmHigh; }, true},
        {"AMIN 2-40: 272 x 1 kHz",
         [](auto& s) {
             s.mode = Mode::AmHigh;
             s.divider = 272;
             s.step = Step::k1;
         },
         false},
        {"AMIN 0.5-10: 100 x 50 kHz, divider read from P4..P15",
         [](auto& s) {
             s.mode = Mode::AmLow;
             s.divider = 100;
             s.step = Step::k50;
         },
         true},
        {"AMIN 0.5-10: 4 x 100 kHz",
         [](auto& s) {
             s.mode = Mode::AmLow;
             s.divider = 4;
             s.step = Step::k100;
         },
         false},
        {"AMIN 0.5-10: 4095 x 12.5 kHz",
         [](auto& s) {
             s.mode = Mode::AmLow;
             s.divider = 4095;
         },
         false},
        {"deadlock clear", [](auto& s) { s.deadlockClear = true; }, false},
    };
    for (const Case& c : cases) {
        ControlSettings s = StartUp();
        c.change(s);
        Send(s);
        EXPECT_EQ(Read().pllLock, c.locked) << c.name;
        EXPECT_EQ(DoPin(), c.locked ? 1 : 0) << c.name << ": DO \"Lock?\"";

        s.unlockWidth = UnlockWidth::Off;  // unlock detection off: never reports unlock
        Send(s);
        EXPECT_TRUE(Read().pllLock) << c.name << ", detection off";
        EXPECT_EQ(DoPin(), 1) << c.name << ", detection off";
    }
    EXPECT_THAT(chip.ProtocolErrors(), IsEmpty());
}

TEST_F(ChipOnPort, ReferenceCodesThatInhibitThePllNeverLock) {
    const uint32_t in2 = ComposeIn2(StartUp());
    for (const uint32_t code : {0xEu, 0xFu}) {
        SerialBus bus(InstalledPortIo(), ChipLines);
        WriteFrames(bus, (ComposeIn1(StartUp(), 0) & 0x0FFFFFu) | code << 20, in2);
        EXPECT_FALSE(Read().pllLock) << "code " << code;
    }
    EXPECT_THAT(chip.ProtocolErrors(), IsEmpty());
}

TEST_F(ChipOnPort, IoPinsAndTheDoPinThatFollowsThem) {
    struct Case {
        IoPin io1Item, io2Item;
        bool io1Applied, io2Applied;
        bool io1, io2;
    };
    const Case cases[] = {
        {IoPin::Input, IoPin::Input, true, true, true, true},  // inputs read what is applied
        {IoPin::Input, IoPin::Input, false, true, false, true},
        {IoPin::Input, IoPin::Input, true, false, true, false},
        {IoPin::Low, IoPin::Open, true, true, false, true},    // "Low" pulls down, "Open" reads high
        {IoPin::Open, IoPin::Low, false, false, true, false},  // an output ignores what is applied
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "items " << int(c.io1Item) << ", " << int(c.io2Item) << "; applied "
                                          << c.io1Applied << ", " << c.io2Applied);
        chip.SetIoPinInput(1, c.io1Applied);
        chip.SetIoPinInput(2, c.io2Applied);
        ControlSettings s = StartUp();
        s.io[0] = c.io1Item;
        s.io[1] = c.io2Item;
        for (const DoFunction doItem : {DoFunction::Io1, DoFunction::Io2}) {
            s.doFunction = doItem;
            Send(s);
            const StatusFrame f = Read();
            EXPECT_EQ(f.io1, c.io1);
            EXPECT_EQ(f.io2, c.io2);
            EXPECT_EQ(DoPin(), (doItem == DoFunction::Io1 ? c.io1 : c.io2) ? 1 : 0) << "DO item " << int(doItem);
        }
    }
    ControlSettings open = StartUp();
    open.doFunction = DoFunction::Open;
    open.divider = 5;  // unlocked, yet an open DO reads high
    Send(open);
    EXPECT_EQ(DoPin(), 1);
    EXPECT_THAT(chip.ProtocolErrors(), IsEmpty());
}

TEST_F(ChipOnPort, IfCountRunsOverTheGateAfterTheWaitAndStaysReadable) {
    ControlSettings s = StartUp();
    s.doFunction = DoFunction::EndUc;
    Send(s, 0);
    Send(s, 1);  // count starts as CE falls after this IN1
    EXPECT_EQ(DoPin(), 1);

    const auto start = now;
    now = start + 3ms;  // the wait before a 64 ms gate
    EXPECT_EQ(Read().ifCount, 0u);
    now = start + 3ms + 32ms;
    EXPECT_EQ(Read().ifCount, 10700u * 32);
    EXPECT_EQ(DoPin(), 1);
    now = start + 3ms + 64ms;
    const uint32_t count = Read().ifCount;
    EXPECT_EQ(count, 684800u);
    EXPECT_EQ(IfKHz(count, s.gateTime), 10700u);
    EXPECT_EQ(DoPin(), 0);  // count finished
    now += 1s;
    EXPECT_EQ(Read().ifCount, 684800u);

    Send(s, 0);  // CTE 0 resets
    EXPECT_EQ(Read().ifCount, 0u);
    EXPECT_EQ(DoPin(), 1);
    EXPECT_THAT(chip.ProtocolErrors(), IsEmpty());
}

TEST_F(ChipOnPort, IfCountScalesWithInputAndGateAndWrapsAt20Bits) {
    struct Case {
        double ifKHz;
        int gtIndex;
        std::chrono::nanoseconds after;
        uint32_t count;
    };
    const Case cases[] = {
        {455, 0, 6ms, 1820},        // 2 ms wait + 4 ms gate
        {455, 0, 5ms, 1365},        // 3 of 4 ms counted
        {10700, 1, 10ms, 85600},    // 2 ms wait + 8 ms gate
        {10700, 2, 35ms, 342400},   // 3 ms wait + 32 ms gate
        {10700, 2, 34ms, 331700},   // 1 ms short
        {20000, 3, 67ms, 231424},   // 1280000 counts wrap past 1048575
        {0, 3, 67ms, 0},
    };
    for (const Case& c : cases) {
        chip.SetIfInputKHz(c.ifKHz);
        ControlSettings s = StartUp();
        s.gateTime = static_cast<GateTime>(c.gtIndex);
        Send(s, 0);
        Send(s, 1);
        now += c.after;
        EXPECT_EQ(Read().ifCount, c.count) << c.ifKHz << " kHz, gate index " << c.gtIndex;
    }
    EXPECT_THAT(chip.ProtocolErrors(), IsEmpty());
}

TEST_F(ChipOnPort, LinesOnOtherPortBitsReachNothing) {
    SerialBus elsewhere(InstalledPortIo(), {5, 6, 7, 1});
    WriteFrames(elsewhere, ComposeIn1(StartUp(), 0), ComposeIn2(StartUp()));
    EXPECT_EQ(chip.FramesReceived(), 0);
    const StatusFrame f = DecodeStatusFrame(ReadFrame(elsewhere));
    EXPECT_TRUE(f.noLink);  // DO stays high: the window's "no link?" warning
    EXPECT_THAT(chip.ProtocolErrors(), IsEmpty());
}

struct FaultCase {
    const char* name;
    std::function<void(SerialBus&)> drive;
    const char* error;
    int framesTaken;
};

class ProtocolChecker : public ChipOnPort, public ::testing::WithParamInterface<FaultCase> {};

void WriteBits(SerialBus& bus, int count) {
    for (int i = 0; i < count; ++i) {
        bus.WriteBusBit(static_cast<uint8_t>(i & 1));
    }
}

TEST_P(ProtocolChecker, RecordsTheFault) {
    SerialBus bus(InstalledPortIo(), ChipLines);
    GetParam().drive(bus);
    EXPECT_THAT(chip.ProtocolErrors(), ElementsAre(HasSubstr(GetParam().error)));
    EXPECT_EQ(chip.FramesReceived(), GetParam().framesTaken);
    if (GetParam().framesTaken == 0) {
        EXPECT_EQ(chip.In1(), 0u);
        EXPECT_EQ(chip.In2(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ProtocolChecker,
    ::testing::Values(
        FaultCase{"ShortFrame",
                  [](SerialBus& bus) {
                      SendAddress(bus, AddrIN1);
                      WriteBits(bus, 23);
                      SetLptLine(ChipLines.ce, 0);
                  },
                  "IN1 frame of 23 bits discarded", 0},
        FaultCase{"LongFrame",
                  [](SerialBus& bus) {
                      SendAddress(bus, AddrIN2);
                      WriteBits(bus, 25);
                      SetLptLine(ChipLines.ce, 0);
                  },
                  "IN2 frame of 25 bits discarded", 0},
        FaultCase{"UnknownAddress",
                  [](SerialBus& bus) {
                      SendAddress(bus, 0x2B);
                      WriteBits(bus, 24);
                      SetLptLine(ChipLines.ce, 0);
                  },
                  "unknown address 0x2B", 0},
        FaultCase{"ShortAddress",
                  [](SerialBus& bus) {
                      BusScript read;  // a read may end after no bits at all
                      read.Set(BusStep::Ce, 0);
                      read.Set(BusStep::Cl, 1);
                      read.Delay();
                      read.WriteBitsLsbFirst(AddrOUT, 8);
                      read.Set(BusStep::Ce, 1);
                      read.Delay();
                      read.Set(BusStep::Ce, 0);
                      read.Delay();
                      bus.Run(read);
                      WriteBits(bus, 3);
                      SetLptLine(ChipLines.ce, 1);
                      bus.BusDelay();
                      WriteBits(bus, 24);
                      SetLptLine(ChipLines.ce, 0);
                  },
                  "CE rose after 3 address bits", 0},
        FaultCase{"DiChangedWhileClHigh",
                  [](SerialBus& bus) {
                      SendAddress(bus, AddrIN1);
                      SetLptLine(ChipLines.di, 1);  // CL is high here
                      bus.BusDelay();
                      WriteBits(bus, 24);  // bits are still taken on the rising edges
                      SetLptLine(ChipLines.ce, 0);
                  },
                  "DI changed while CL was high in the IN1 frame", 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ChipTiming, TooFastTogglingIsCaughtYetTheFramesStillArrive) {
    // Line changes 500 ns apart on the chip's clock, whatever the machine's speed.
    std::chrono::nanoseconds lineNow{0};
    SimulatedChip fastChip{SimulatedChip::SteadyNow, [&lineNow] { return lineNow += 500ns; }};
    ScopedPortIo installed(fastChip);
    SerialBus fast(InstalledPortIo(), ChipLines, 0);
    WriteFrames(fast, ComposeIn1(StartUp(), 0), ComposeIn2(StartUp()));
    EXPECT_EQ(fastChip.In1(), 0x4A03E8u);
    EXPECT_EQ(fastChip.In2(), 0x132200u);
    const auto errors = fastChip.ProtocolErrors();
    ASSERT_EQ(errors.size(), SimulatedChip::MaxListedErrors + 1);
    EXPECT_THAT(errors.front(), HasSubstr("at least 750 ns needed"));
    EXPECT_THAT(errors.back(), HasSubstr("more"));
}

}  // namespace
