#include <gtest/gtest.h>

#include "lc72131/status_frame.h"

namespace {

using namespace lc72131;

struct FrameCase {
    uint32_t bits;  // first received as bit 23
    bool io2, io1, noLink, pllLock;
    uint32_t ifCount;
};

TEST(StatusFrame, DecodesFlagsAndCountMostSignificantFirst) {
    const FrameCase cases[] = {
        {0xFFFFFF, true, true, true, true, 1048575},
        {0x000000, false, false, false, false, 0},
        {0x800000, true, false, false, false, 0},  // 1st bit: IO2
        {0x400000, false, true, false, false, 0},  // 2nd: IO1
        {0x200000, false, false, true, false, 0},  // 3rd: link warning
        {0x100000, false, false, false, true, 0},  // 4th: PLL lock
        {0x080000, false, false, false, false, 524288},  // 5th: count bit 19
        {0x000001, false, false, false, false, 1},       // 24th: count bit 0
        {0x10A730, false, false, false, true, 42800},
    };
    for (const FrameCase& c : cases) {
        const StatusFrame f = DecodeStatusFrame(c.bits);
        EXPECT_EQ(f.io2, c.io2) << std::hex << c.bits;
        EXPECT_EQ(f.io1, c.io1) << std::hex << c.bits;
        EXPECT_EQ(f.noLink, c.noLink) << std::hex << c.bits;
        EXPECT_EQ(f.pllLock, c.pllLock) << std::hex << c.bits;
        EXPECT_EQ(f.ifCount, c.ifCount) << std::hex << c.bits;
    }
}

TEST(StatusFrame, BitByBitOverwritesWhatAnEarlierFrameLeft) {
    StatusFrame f{true, true, true, true, 0xFFFFF};
    const uint32_t bits = 0x5A5A5A;
    for (int32_t position = 0; position < StatusFrameBits; ++position) {
        ApplyStatusBit(f, position, static_cast<int32_t>((bits >> (23 - position)) & 1u));
    }
    const StatusFrame whole = DecodeStatusFrame(bits);
    EXPECT_EQ(f.io2, whole.io2);
    EXPECT_EQ(f.io1, whole.io1);
    EXPECT_EQ(f.noLink, whole.noLink);
    EXPECT_EQ(f.pllLock, whole.pllLock);
    EXPECT_EQ(f.ifCount, whole.ifCount);
    EXPECT_EQ(f.ifCount, 0xA5A5Au);
    EXPECT_FALSE(f.io2);
    EXPECT_TRUE(f.io1);
}

TEST(StatusFrame, IfKHzDividesByTheGateTimeDroppingTheRemainder) {
    struct Case {
        uint32_t count;
        int32_t gtIndex;
        uint32_t kHz;
    };
    for (const Case c : {Case{1048575, 0, 262143}, Case{1048575, 1, 131071}, Case{1048575, 2, 32767},
                         Case{1048575, 3, 16383}, Case{42800, 0, 10700}, Case{685, 3, 10}, Case{0, 3, 0},
                         Case{684800, 3, 10700}}) {
        EXPECT_EQ(IfKHz(c.count, static_cast<GateTime>(c.gtIndex)), c.kHz) << c.count << " / gate index " << c.gtIndex;
    }
}

}  // namespace
