#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "lc72131/control_frames.h"
#include "support/test_data.h"

namespace {

using namespace lc72131;

ControlSettings StartUp() { return StartUpSettings(); }

TEST(ControlFrames, StartUpFrames) {
    EXPECT_EQ(ComposeIn1(StartUp(), 0), 0x4A03E8u);
    EXPECT_EQ(ComposeIn2(StartUp()), 0x132200u);
    EXPECT_EQ(ComposeIn1(StartUp(), 1), 0x4A03E8u | 1u << 18);  // CTE
}

struct FieldCase {
    const char* name;
    std::function<void(ControlSettings&)> change;
    bool in2;
    uint32_t mask;  // the bits the case is about
    uint32_t expected;
};

TEST(ControlFrames, FieldsFromSettings) {
    const FieldCase cases[] = {
        {"step 15: R0..R3 1 0 1 1", [](auto& s) { s.step = Step::k15; }, false, 0xF00000, 0xD00000},
        {"step 1: R0..R3 1 1 0 1", [](auto& s) { s.step = Step::k1; }, false, 0xF00000, 0xB00000},
        {"step 100: code 0", [](auto& s) { s.step = Step::k100; }, false, 0xF00000, 0x000000},
        {"crystal 4.5 MHz: XS 0", [](auto& s) { s.crystal = Crystal::Xtal4_5MHz; }, false, 1u << 19, 0},
        {"FMIN: SNS 0 DVS 1", [](auto& s) { s.mode = Mode::Fmin; }, false, 0x30000, 0x20000},
        {"AMIN 2-40: SNS 1 DVS 0", [](auto& s) { s.mode = Mode::AmHigh; }, false, 0x30000, 0x10000},
        {"AMIN 0.5-10: SNS 0 DVS 0", [](auto& s) { s.mode = Mode::AmLow; }, false, 0x30000, 0x00000},
        {"divider 65535: P0..P15 all 1", [](auto& s) { s.divider = 65535; }, false, 0xFFFF, 0xFFFF},
        {"only the low 16 bits of the divider", [](auto& s) { s.divider = 0x12345; }, false, 0x3FFFF, 0x22345},
        {"AMIN 2-40 sends the divider as it is",
         [](auto& s) {
             s.mode = Mode::AmHigh;
             s.divider = 4;
         },
         false, 0xFFFF, 0x0004},
        // The chip takes the AM 0.5-10 MHz divider from P4..P15.
        {"AMIN 0.5-10 divider 4: P4 0, P5 0, P6 1",
         [](auto& s) {
             s.mode = Mode::AmLow;
             s.divider = 4;
         },
         false, 0xFFFF, 0x0040},
        {"AMIN 0.5-10 divider 4095: P4..P15 all 1",
         [](auto& s) {
             s.mode = Mode::AmLow;
             s.divider = 4095;
         },
         false, 0xFFFF, 0xFFF0},
        {"BO1 8 Hz out: BO1 and TBC", [](auto& s) { s.bo[0] = OutputPin::TimeBase8Hz; }, true, 1u << 4 | 1u << 18, 1u << 4 | 1u << 18},
        {"BO1 Low: BO1 without TBC", [](auto& s) { s.bo[0] = OutputPin::Low; }, true, 1u << 4 | 1u << 18, 1u << 4},
        {"BO2..BO4 Low", [](auto& s) { s.bo[1] = s.bo[2] = s.bo[3] = OutputPin::Low; }, true, 0xF0 | 1u << 18, 0xE0},
        {"IO1 INPUT: IOC1 0 IO1 0", [](auto& s) { s.io[0] = IoPin::Input; }, true, 0b0101, 0b0000},
        {"IO1 Open: IOC1 1 IO1 0", [](auto& s) { s.io[0] = IoPin::Open; }, true, 0b0101, 0b0001},
        {"IO1 Low: IOC1 1 IO1 1", [](auto& s) { s.io[0] = IoPin::Low; }, true, 0b0101, 0b0101},
        {"IO2 Open: IOC2 1 IO2 0", [](auto& s) { s.io[1] = IoPin::Open; }, true, 0b1010, 0b0010},
        {"IO2 Low: IOC2 1 IO2 1", [](auto& s) { s.io[1] = IoPin::Low; }, true, 0b1010, 0b1010},
        {"DO = IO1: DOC0..2 1 0 1", [](auto& s) { s.doFunction = DoFunction::Io1; }, true, 0xE00, 0xA00},
        {"DO = IO2: DOC0..2 0 1 1", [](auto& s) { s.doFunction = DoFunction::Io2; }, true, 0xE00, 0xC00},
        {"DO end-UC: DOC0..2 0 1 0", [](auto& s) { s.doFunction = DoFunction::EndUc; }, true, 0xE00, 0x400},
        {"UL +/-1.11 ms, DZ D, GT 4 ms",
         [](auto& s) {
             s.unlockWidth = UnlockWidth::Ms1_11;
             s.deadZone = DeadZone::D;
             s.gateTime = GateTime::Ms4;
         },
         true, 0x3F000, 0x0F000},
        {"deadlock clear: DLC 1", [](auto& s) { s.deadlockClear = true; }, true, 1u << 19, 1u << 19},
        {"reduced sensitivity: IFS 0", [](auto& s) { s.reducedSensitivity = true; }, true, 1u << 20, 0},
        {"normal sensitivity: IFS 1", [](auto& s) { s.reducedSensitivity = false; }, true, 1u << 20, 1u << 20},
    };
    for (const FieldCase& c : cases) {
        ControlSettings s = StartUp();
        c.change(s);
        const uint32_t word = c.in2 ? ComposeIn2(s) : ComposeIn1(s, 0);
        EXPECT_EQ(word & c.mask, c.expected) << c.name;
        EXPECT_EQ(word >> 24, 0u) << c.name << ": 24-bit word";
        EXPECT_EQ(ComposeIn2(s) & (1u << 8 | 7u << 21), 0u) << c.name << ": DNC and TEST0..2 stay 0";
    }
}

TEST(ControlFrames, EveryIn2FieldAtOnceLeavesDncAndTestBitsClear) {
    ControlSettings s{};
    s.bo[0] = OutputPin::TimeBase8Hz;
    s.bo[1] = s.bo[2] = s.bo[3] = OutputPin::Low;
    s.io[0] = s.io[1] = IoPin::Low;
    s.doFunction = DoFunction::Io2;  // code 6: DOC0 stays 0
    s.unlockWidth = UnlockWidth::Ms1_11;
    s.deadZone = DeadZone::D;
    s.gateTime = GateTime::Ms64;
    s.deadlockClear = true;
    EXPECT_EQ(ComposeIn2(s), 0x1FFCFFu);
    s.reducedSensitivity = true;
    EXPECT_EQ(ComposeIn2(s), 0x0FFCFFu);
}

TEST(ControlFrames, ListIndexWithoutAnItemIsRefused) {
    EXPECT_THROW(ItemAt<Step>(Steps, 12), std::out_of_range);
    EXPECT_THROW(ItemAt<DoFunction>(DoFunctions, -1), std::out_of_range);
    EXPECT_EQ(ItemAt<Step>(Steps, 11), Step::k1);
}

}  // namespace
