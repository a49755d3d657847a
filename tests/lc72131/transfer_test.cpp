// The LC72131's write and read transfers, line by line, as the timing tables give them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bus/lpt_port.h"
#include "bus/serial_bus.h"
#include "lc72131/transfer.h"
#include "support/bus_trace.h"
#include "support/recording_port.h"
#include "support/test_data.h"

namespace {

using namespace bus_trace;
using lc72131::AddrIN1;
using lc72131::AddrIN2;
using lc72131::AddrOUT;

TEST(TransferAddress, LeastSignificantBitFirstWithCeLowThenCeRises) {
    struct Case {
        uint8_t address;
        const char* bitsOnDi;
    };
    for (const Case c : {Case{AddrIN1, "00010100"}, Case{AddrIN2, "10010100"}, Case{AddrOUT, "01010100"}}) {
        const auto events = TraceBus(DefaultLines, [&](SerialBus& bus) { lc72131::SendAddress(bus, c.address); });
        EXPECT_EQ(Text(events), AddressPhase(c.bitsOnDi)) << "address " << int{c.address};
        EXPECT_EQ(Count(events, 's'), 26);
        EXPECT_EQ(Count(events, 'd'), 26);
    }
}

// The start-up frames, bits in sending order.
constexpr uint32_t StartIn1 = StartUpIn1;
constexpr const char* StartIn1Bits = "00010111 11000000 01010010";
constexpr uint32_t StartIn2 = StartUpIn2;
constexpr const char* StartIn2Bits = "00000000 01000100 11001000";

TEST(Transfers, WriteTransferSendsBothFramesAndEndsOnCeLowWithoutDelay) {
    const auto events = TraceBus(DefaultLines, [](SerialBus& bus) { lc72131::WriteFrames(bus, StartIn1, StartIn2); });
    EXPECT_EQ(Text(events), AddressPhase("00010100") + " " + WrittenBits(StartIn1Bits) + " " +
                                AddressPhase("10010100") + " " + WrittenBits(StartIn2Bits) + " CE0");
    EXPECT_EQ(Count(events, 's'), 197);
    EXPECT_EQ(Count(events, 'd'), 196);
    EXPECT_EQ(Count(events, '?'), 0);
}

TEST(Transfers, ReadTransferSamplesEachBitWhileClIsLow) {
    const auto events = TraceBus(DefaultLines, [](SerialBus& bus) { lc72131::ReadFrame(bus); });
    std::string dataPhase;
    for (int i = 0; i < 24; ++i) {
        dataPhase += " CL0 d ? CL1 d";  // DI untouched
    }
    EXPECT_EQ(Text(events), "CE0 CL1 d " + WrittenBits("01010100") + " CE1 d" + dataPhase + " CE0 d");
    EXPECT_EQ(Count(events, 's'), 76);
    EXPECT_EQ(Count(events, 'd'), 75);
    EXPECT_EQ(Count(events, '?'), 24);
}

TEST(Transfers, FirstBitReceivedBecomesBit23) {
    for (const int32_t doIndex : {1, 4}) {
        const uint32_t frame = 0xC00005;
        RecordingPort port;
        port.data = IdleData;
        for (int i = 23; i >= 0; --i) {
            const bool high = ((frame >> i) & 1u) != 0;
            const auto line = static_cast<uint16_t>(0x80u >> doIndex);
            port.statusQueue.push_back(high ? line : static_cast<uint16_t>(0xFFu & ~line));
        }
        InstallPortIo(port);
        SerialBus bus(InstalledPortIo(), {0, 1, 2, doIndex}, 0);
        EXPECT_EQ(lc72131::ReadFrame(bus), frame) << "DO index " << doIndex;
        EXPECT_TRUE(port.statusQueue.empty());
    }
}

TEST(Transfers, BothTransfersEndAtIdleAndLeaveOtherLinesAlone) {
    struct Case {
        BusLines lines;
        uint16_t before;  // idle bus lines plus unrelated lines set
        const char* name;
    };
    const Case cases[] = {{DefaultLines, 0x02 | 0xA8, "default lines"}, {{7, 5, 3, 0}, 0x20 | 0x11, "D7 D5 D3"}};
    for (const Case& c : cases) {
        for (const bool read : {false, true}) {
            RecordingPort port;
            port.data = c.before;
            InstallPortIo(port);
            SerialBus bus(InstalledPortIo(), c.lines, 0);
            if (read) {
                lc72131::ReadFrame(bus);
            } else {
                lc72131::WriteFrames(bus, 0xFFFFFF, 0x7FFFFF);  // every data bit high but the last
            }
            EXPECT_EQ(port.data, c.before) << c.name << (read ? " read" : " write");
        }
    }
}

TEST(Transfers, SharedDataBitTakesEveryLevelOfBothLinesInOrder) {
    // CL and DI on D1: the port only warns about it, and transfers still run.
    const BusLines shared{0, 1, 1, 1};
    const std::vector<BusAction> transfers = {[](SerialBus& bus) { lc72131::WriteFrames(bus, StartIn1, StartIn2); },
                                              [](SerialBus& bus) { lc72131::ReadFrame(bus); }};
    for (const BusAction& transfer : transfers) {
        // The register after each setting, had each line its own bit and two of them landed on D1.
        std::vector<uint16_t> expected;
        uint16_t data = IdleData;
        for (const Event& e : TraceBus(DefaultLines, transfer)) {
            if (e.kind == 's') {
                const int bit = e.bit == 2 ? 1 : e.bit;
                data = static_cast<uint16_t>(e.level != 0 ? data | (1u << bit) : data & ~(1u << bit));
                expected.push_back(data);
            }
        }

        RecordingPort port;
        port.data = IdleData;
        InstallPortIo(port);
        SerialBus bus(InstalledPortIo(), shared, 0);
        transfer(bus);
        std::vector<uint16_t> written;
        for (const auto& a : port.accesses) {
            if (a.write) {
                written.push_back(a.value);
            }
        }
        EXPECT_EQ(written, expected);
    }
}

}  // namespace
