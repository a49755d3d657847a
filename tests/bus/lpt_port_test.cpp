#include <gtest/gtest.h>

#include "bus/absent_port.h"
#include "bus/lpt_port.h"
#include "bus/ppdev_port.h"
#include "recording_port.h"

namespace {

struct LineCase {
    uint16_t before;
    int32_t line;
    uint8_t level;
    uint8_t written;
};

class SetLptLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(SetLptLineTest, OneReadThenOneWriteOfTheNewByte) {
    const LineCase c = GetParam();
    RecordingPort port;
    port.data = c.before;
    InstallPortIo(port);

    SetLptLine(c.line, c.level);

    using A = RecordingPort::Access;
    EXPECT_EQ(port.accesses, (std::vector<A>{{false, LptDataPort, c.before}, {true, LptDataPort, c.written}}));
}

INSTANTIATE_TEST_SUITE_P(Lines, SetLptLineTest,
                         ::testing::Values(LineCase{0x00, 5, 1, 0x20},     // set a clear bit
                                           LineCase{0xFF, 0, 0, 0xFE},     // clear a set bit
                                           LineCase{0x02, 1, 1, 0x02},     // already set: still read + write
                                           LineCase{0x00, 3, 2, 0x08},     // any non-zero level is high
                                           LineCase{0x134, 0, 1, 0x35},    // only the low byte of a read
                                           LineCase{0x80, 7, 0, 0x00},     // top bit
                                           LineCase{0x7F, 7, 1, 0xFF}));

struct StatusCase {
    uint16_t status;
    int32_t expected[5];
};

TEST(GetLptStatusLine, IndexIsBitSevenMinusIndex) {
    const StatusCase cases[] = {
        {0x80, {1, 0, 0, 0, 0}},
        {0x08, {0, 0, 0, 0, 1}},
        {0x07, {0, 0, 0, 0, 0}},
        {0x40, {0, 1, 0, 0, 0}},
        {0xF8, {1, 1, 1, 1, 1}},
        {0x1A8, {1, 0, 1, 0, 1}},  // high bits of the 16-bit read do not reach bits 7..3
    };
    for (const StatusCase& c : cases) {
        RecordingPort port;
        port.status = c.status;
        InstallPortIo(port);
        for (int32_t index = 0; index < 5; ++index) {
            EXPECT_EQ(GetLptStatusLine(index), c.expected[index]) << "status " << c.status << " index " << index;
        }
        EXPECT_EQ(port.accesses.size(), 5u);  // one read per sample, nothing written
        for (const auto& a : port.accesses) {
            EXPECT_FALSE(a.write);
            EXPECT_EQ(a.address, LptStatusPort);
        }
    }
}

TEST(AbsentPort, ReadsFloatingHighAndSwallowsWrites) {
    AbsentPort port;
    InstallPortIo(port);
    SetLptLine(0, 0);
    EXPECT_EQ(port.Read(LptDataPort), 0xFF);
    EXPECT_EQ(GetLptStatusLine(1), 1);
}

TEST(PpdevPort, MissingDeviceReportsTheOpenError) {
    const auto result = PpdevPort::Open("/dev/lptsynth-test-no-such-port");
    EXPECT_EQ(result.port, nullptr);
    EXPECT_EQ(result.error, ENOENT);
    EXPECT_EQ(result.failedStep, "open");
}

TEST(PpdevPort, DeviceThatIsNoParallelPortIsRefusedWhenClaimed) {
    // /dev/null opens read-write but knows no ppdev ioctl.
    const auto result = PpdevPort::Open("/dev/null");
    EXPECT_EQ(result.port, nullptr);
    EXPECT_NE(result.error, 0);
    EXPECT_EQ(result.failedStep, "claim");
}

}  // namespace
