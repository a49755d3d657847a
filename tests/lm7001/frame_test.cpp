#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lm7001/frame.h"
#include "lm7001/transfer.h"
#include "support/bus_trace.h"

namespace {

using namespace lm7001;

Settings Fm(Reference reference, uint32_t divider) {
    Settings s;
    s.input = Input::Fm;
    s.reference = reference;
    s.divider = divider;
    return s;
}

// Words of independent working drivers for 100.0 MHz reception with a 10.7 MHz IF and one in the band.
TEST(Lm7001Frame, GoldenWords) {
    EXPECT_EQ(ComposeWord(Fm(Reference::k100, 1107)), 0x800453u);
    EXPECT_EQ(ComposeWord(Fm(Reference::k25, 4352)), 0xA01100u);
    EXPECT_EQ(ComposeWord(Fm(Reference::k50, 2214)), 0xC008A6u);
}

TEST(Lm7001Frame, EachSettingHasItsBits) {
    const struct {
        const char* name;
        std::function<void(Settings&)> change;
        uint32_t word;
    } cases[] = {
        {"nothing set", [](Settings&) {}, 0x800001},
        {"AM input: S 0", [](Settings& s) { s.input = Input::Am; }, 0x000001},
        {"BO1 low", [](Settings& s) { s.bandOutputs[0] = BandOutput::Low; }, 0x810001},
        {"BO2 low", [](Settings& s) { s.bandOutputs[1] = BandOutput::Low; }, 0x820001},
        {"BO3 low", [](Settings& s) { s.bandOutputs[2] = BandOutput::Low; }, 0x840001},
        {"time base", [](Settings& s) { s.timeBase = true; }, 0x880001},
        {"25 kHz: R1", [](Settings& s) { s.reference = Reference::k25; }, 0xA00001},
        {"50 kHz: R2", [](Settings& s) { s.reference = Reference::k50; }, 0xC00001},
        {"divider 16383: N0-N13, test bits 0", [](Settings& s) { s.divider = 16383; }, 0x803FFF},
        {"only the low 14 bits of the divider", [](Settings& s) { s.divider = 0xFFFF; }, 0x803FFF},
    };
    for (const auto& c : cases) {
        Settings s = Fm(Reference::k100, 1);
        c.change(s);
        EXPECT_EQ(ComposeWord(s), c.word) << c.name;
    }
}

TEST(Lm7001Transfer, DataSetWhileClIsLowTwentyFourRisingEdgesWithCeHigh) {
    using namespace bus_trace;
    std::string bits;
    for (int i = 0; i < FrameBits; ++i) {
        bits += " DI" + std::to_string((0x800453 >> i) & 1) + " d CL1 d CL0 d";
    }
    const auto events = TraceBus(DefaultLines, [](SerialBus& bus) { WriteWord(bus, 0x800453); });
    EXPECT_EQ(Text(events), "CL0 d CE1 d" + bits + " CE0 d CL1 d DI0");
    EXPECT_EQ(Count(events, 's'), 77);
    EXPECT_EQ(Count(events, 'd'), 76);
}

}  // namespace
