#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bus/absent_port.h"
#include "bus/lpt_port.h"
#include "support/recording_port.h"

namespace {

using ::testing::HasSubstr;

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

struct TextWatch final : LineWatch {
    std::vector<std::string> seen;
    void Driven(uint8_t data, std::optional<std::chrono::nanoseconds> paced) override { Add('D', data, paced); }
    void Sampled(uint16_t status, std::optional<std::chrono::nanoseconds> paced) override { Add('S', status, paced); }
    void Add(char kind, unsigned value, std::optional<std::chrono::nanoseconds> paced) {
        char text[16];
        std::snprintf(text, sizeof text, "%c%02X%s", kind, value, paced ? "@" : "");
        seen.emplace_back(text);
    }
};

TEST(PortIo, TheDefaultRunTellsAnAttachedWatchEachWriteAndSampleWithTheSameAccesses) {
    BusScript script;
    script.Set(BusStep::Ce, 1);
    script.Delay();
    script.ReadBit();
    const auto run = [&](RecordingPort& port, LineWatch* watch) {
        port.data = 0x02;
        port.status = 0x40;
        std::vector<int32_t> samples;
        port.RunScript(script, {0, 1, 2, 1}, [] {}, [&](int32_t level) { samples.push_back(level); }, watch);
        return samples;
    };
    RecordingPort unwatched;
    const std::vector<int32_t> plain = run(unwatched, nullptr);

    RecordingPort watched;
    TextWatch watch;
    const std::vector<int32_t> samples = run(watched, &watch);
    EXPECT_EQ(watched.accesses, unwatched.accesses);
    EXPECT_EQ(samples, plain);
    EXPECT_EQ(watch.seen, (std::vector<std::string>{"D03", "D01", "S40", "D03"})) << "now, not paced";
}

TEST(PortIo, ADestroyedPortIsNeverLeftInstalled) {
    {
        RecordingPort port;
        port.status = 0x00;
        InstallPortIo(port);
        EXPECT_EQ(GetLptStatusLine(1), 0);
    }
    EXPECT_EQ(GetLptStatusLine(1), 1);  // reads as not connected again
    RecordingPort scoped;
    {
        ScopedPortIo installed(scoped);
        SetLptLine(0, 1);
    }
    SetLptLine(0, 1);
    EXPECT_EQ(scoped.accesses.size(), 2u);  // only the access made while it was installed
}

}  // namespace
