#include <gtest/gtest.h>

#include <chrono>

#include "bus/lpt_port.h"
#include "bus/serial_bus.h"
#include "support/bus_trace.h"
#include "support/recording_port.h"

namespace {

using namespace bus_trace;

TEST(SerialBusBits, WriteAndReadBitStepByStep) {
    EXPECT_EQ(TraceText([](SerialBus& bus) { bus.WriteBusBit(1); }), "CL0 d DI1 d CL1 d");
    EXPECT_EQ(TraceText([](SerialBus& bus) { bus.WriteBusBit(0); }), "CL0 d DI0 d CL1 d");
    EXPECT_EQ(TraceText([](SerialBus& bus) { bus.WriteBusBit(2); }), "CL0 d DI1 d CL1 d");  // any non-zero is high
    EXPECT_EQ(TraceText([](SerialBus& bus) { bus.ReadBusBit(); }), "CL0 d ? CL1 d");
}

TEST(SerialBusBits, ReadBitIsTheSelectedStatusLineAsRead) {
    struct Case {
        int32_t doIndex;
        uint16_t status;
        int32_t expected;
    };
    for (const Case c : {Case{1, 0x40, 1}, Case{1, 0xBF, 0}, Case{0, 0x80, 1}, Case{4, 0xF7, 0}, Case{4, 0x08, 1}}) {
        RecordingPort port;
        port.status = c.status;
        InstallPortIo(port);
        SerialBus bus(InstalledPortIo(), {0, 1, 2, c.doIndex}, 0);
        EXPECT_EQ(bus.ReadBusBit(), c.expected) << "DO index " << c.doIndex << " status " << c.status;
    }
}

}  // namespace
