#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "ports/line_map.h"

namespace {

using ::testing::HasSubstr;

TEST(LineMap, EachPortLineTakesItsNumber) {
    const auto parsed = ParseLineMap("d0=17,d7=4,busy=0,ack=23,pe=5,slct=6,error=1000", 4096);
    ASSERT_TRUE(std::holds_alternative<LineMap>(parsed)) << std::get<std::string>(parsed);
    const LineMap& map = std::get<LineMap>(parsed);
    EXPECT_EQ(map.data[0], 17u);
    EXPECT_EQ(map.data[7], 4u);
    for (int bit = 1; bit < 7; ++bit) {
        EXPECT_FALSE(map.data[static_cast<std::size_t>(bit)]) << bit;
    }
    // Status line index i is status bit 7 - i: busy, ack, pe, slct, error.
    EXPECT_EQ(map.status[0], 0u);
    EXPECT_EQ(map.status[1], 23u);
    EXPECT_EQ(map.status[2], 5u);
    EXPECT_EQ(map.status[3], 6u);
    EXPECT_EQ(map.status[4], 1000u);
}

TEST(LineMap, TheNumberMayReachTheLimitButNotPassIt) {
    EXPECT_TRUE(std::holds_alternative<LineMap>(ParseLineMap("d0=7", 7)));
    EXPECT_THAT(std::get<std::string>(ParseLineMap("d0=8", 7)), HasSubstr("must be from 0 to 7"));
    EXPECT_TRUE(std::holds_alternative<LineMap>(ParseLineMap("d0=4294967295", 4294967295u)));
    EXPECT_THAT(std::get<std::string>(ParseLineMap("d0=4294967296", 4294967295u)), HasSubstr("must be from 0 to 4294967295"));
}

TEST(LineMap, AFaultyMapSaysWhatIsWrong) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"", "MAP names no line"},
        {"d0", "'d0' in MAP is not LINE=NUMBER"},
        {"d0=1,", "MAP has an empty entry"},
        {",d0=1", "MAP has an empty entry"},
        {"d0=1,,d1=2", "MAP has an empty entry"},
        {"d8=1", "'d8' in MAP is not a port line (d0..d7, busy, ack, pe, slct, error)"},
        {"D0=1", "'D0' in MAP is not a port line"},
        {"=3", "'' in MAP is not a port line"},
        {"ack=", "'' given for ack in MAP is not a line number"},
        {"ack=x", "'x' given for ack in MAP is not a line number"},
        {"ack=-1", "'-1' given for ack"},
        {"ack=+1", "'+1' given for ack"},
        {"ack=1 ", "'1 ' given for ack"},
        {"ack=0x10", "'0x10' given for ack"},
        {"d0=1,d0=2", "d0 is given twice in MAP"},
        {"d0=1,ack=1", "d0 and ack both name line 1 in MAP"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseLineMap(c.text, 100);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
        EXPECT_THAT(std::get<std::string>(parsed), HasSubstr(c.says)) << c.text;
    }
}

// The lines of the wiring a map leaves out, by the port line's name and the chip line it carries.
TEST(LineMap, NamesTheWiredLinesItLeavesOut) {
    const BusLines standard{0, 1, 2, 1};  // CE d0, CL d1, DI d2, DO ack
    const struct {
        const char* map;
        BusLines wiring;
        const char* missing;
    } cases[] = {
        {"d0=17,d1=27,d2=22,ack=23", standard, ""},
        {"d0=17,d1=27", standard, "d2 (DI) and ack (DO)"},
        {"d1=27", standard, "d0 (CE), d2 (DI) and ack (DO)"},
        {"d0=1,d1=2,d2=3,busy=4", standard, "ack (DO)"},
        {"d3=1,d1=2,d5=3,error=4", BusLines{3, 1, 5, 4}, ""},
        {"d0=1,d1=2,d2=3,ack=4", BusLines{7, 1, 2, 0}, "d7 (CE) and busy (DO)"},
        {"d0=1", BusLines{6, 7, 5, 2}, "d6 (CE), d7 (CL), d5 (DI) and pe (DO)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnmappedWiring(std::get<LineMap>(ParseLineMap(c.map, 100)), c.wiring), c.missing) << c.map;
    }
}

}  // namespace
