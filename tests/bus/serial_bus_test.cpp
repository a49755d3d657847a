#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bus/lpt_port.h"
#include "bus/serial_bus.h"
#include "recording_port.h"

namespace {

constexpr BusLines DefaultLines{0, 1, 2, 1};  // CE D0, CL D1, DI D2, DO on ACK
constexpr uint16_t IdleData = 0x02;           // CE low, CL high, DI low on the default lines

// Notes where each delay falls among the port accesses; spins no time.
class DelayMarkingBus final : public SerialBus {
public:
    DelayMarkingBus(BusLines lines, const RecordingPort& port) : SerialBus(lines, 0), port_(port) {}
    void BusDelay() override { marks.push_back(port_.accesses.size()); }
    std::vector<std::size_t> marks;

private:
    const RecordingPort& port_;
};

// One step of a transfer: a line setting (data bit and level), a delay or a DO sample.
struct Event {
    char kind;  // 's' setting, 'd' delay, '?' sample
    int bit;
    int level;
};

using BusAction = std::function<void(SerialBus&)>;

struct HeldRun {
    RecordingPort port;
    std::vector<std::size_t> marks;
};

// Runs the action on a port whose data register always reads `data`, so each write shows only the
// one line that the setting changed.
HeldRun RunHeld(BusLines lines, uint16_t data, const BusAction& action) {
    HeldRun run;
    run.port.data = data;
    run.port.holdData = true;
    run.port.status = 0xFF;
    InstallPortIo(run.port);
    DelayMarkingBus bus(lines, run.port);
    action(bus);
    run.marks = bus.marks;
    return run;
}

// Every setting, delay and sample of the action, in order. A setting to 1 shows as the only bit of the
// write when the register reads 0x00; a setting to 0 as the only clear bit when it reads 0xFF.
std::vector<Event> TraceBus(BusLines lines, const BusAction& action) {
    const HeldRun low = RunHeld(lines, 0x00, action);
    const HeldRun high = RunHeld(lines, 0xFF, action);
    EXPECT_EQ(low.port.accesses.size(), high.port.accesses.size());

    std::vector<Event> events;
    std::size_t nextMark = 0;
    const auto delaysBefore = [&](std::size_t access) {
        while (nextMark < low.marks.size() && low.marks[nextMark] == access) {
            events.push_back({'d', 0, 0});
            ++nextMark;
        }
    };
    for (std::size_t i = 0; i < low.port.accesses.size(); ++i) {
        delaysBefore(i);
        const auto& a = low.port.accesses[i];
        if (a.address == LptStatusPort) {
            events.push_back({'?', 0, 0});
        } else if (a.write) {
            const auto setBits = static_cast<unsigned>(a.value);
            const auto clearBits = static_cast<unsigned>(~high.port.accesses[i].value & 0xFFu);
            EXPECT_EQ(std::popcount(setBits) + std::popcount(clearBits), 1) << "write " << i << " changes one line";
            events.push_back(setBits != 0 ? Event{'s', std::countr_zero(setBits), 1}
                                          : Event{'s', std::countr_zero(clearBits), 0});
        }
    }
    delaysBefore(low.port.accesses.size());
    EXPECT_EQ(nextMark, low.marks.size());
    return events;
}

// "CE0 d CL0 d DI1 d CL1 d ?" with lines named by the default assignment.
std::string Text(const std::vector<Event>& events) {
    static const char* const names[8] = {"CE", "CL", "DI", "D3", "D4", "D5", "D6", "D7"};
    std::ostringstream out;
    for (const Event& e : events) {
        if (out.tellp() > 0) {
            out << ' ';
        }
        if (e.kind == 's') {
            out << names[e.bit] << e.level;
        } else {
            out << e.kind;
        }
    }
    return out.str();
}

std::string TraceText(const BusAction& action) { return Text(TraceBus(DefaultLines, action)); }

// The three settings of one written bit: DI changes only while CL is low.
std::string WrittenBit(char bit) { return std::string("CL0 d DI") + bit + " d CL1 d"; }

std::string WrittenBits(const std::string& bitsInSendingOrder) {
    std::string text;
    for (char bit : bitsInSendingOrder) {
        if (bit == ' ') {
            continue;
        }
        text += (text.empty() ? "" : " ") + WrittenBit(bit);
    }
    return text;
}

std::string AddressPhase(const std::string& bitsInSendingOrder) {
    return "CE0 d " + WrittenBits(bitsInSendingOrder) + " CE1 d";
}

int Count(const std::vector<Event>& events, char kind) {
    int n = 0;
    for (const Event& e : events) {
        n += e.kind == kind ? 1 : 0;
    }
    return n;
}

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
        SerialBus bus({0, 1, 2, c.doIndex}, 0);
        EXPECT_EQ(bus.ReadBusBit(), c.expected) << "DO index " << c.doIndex << " status " << c.status;
    }
}

TEST(SerialBusAddress, LeastSignificantBitFirstWithCeLowThenCeRises) {
    struct Case {
        uint8_t address;
        const char* bitsOnDi;
    };
    for (const Case c : {Case{AddrIN1, "00010100"}, Case{AddrIN2, "10010100"}, Case{AddrOUT, "01010100"}}) {
        const auto events = TraceBus(DefaultLines, [&](SerialBus& bus) { bus.SendAddress(c.address); });
        EXPECT_EQ(Text(events), AddressPhase(c.bitsOnDi)) << "address " << int{c.address};
        EXPECT_EQ(Count(events, 's'), 26);
        EXPECT_EQ(Count(events, 'd'), 26);
    }
}

// The start-up frames, bits in sending order.
constexpr uint32_t StartIn1 = 0x4A03E8;
constexpr const char* StartIn1Bits = "00010111 11000000 01010010";
constexpr uint32_t StartIn2 = 0x132200;
constexpr const char* StartIn2Bits = "00000000 01000100 11001000";

TEST(SerialBusTransfers, WriteTransferSendsBothFramesAndEndsOnCeLowWithoutDelay) {
    const auto events = TraceBus(DefaultLines, [](SerialBus& bus) { bus.WriteFrames(StartIn1, StartIn2); });
    EXPECT_EQ(Text(events), AddressPhase("00010100") + " " + WrittenBits(StartIn1Bits) + " " +
                                AddressPhase("10010100") + " " + WrittenBits(StartIn2Bits) + " CE0");
    EXPECT_EQ(Count(events, 's'), 197);
    EXPECT_EQ(Count(events, 'd'), 196);
    EXPECT_EQ(Count(events, '?'), 0);
}

TEST(SerialBusTransfers, ReadTransferSamplesEachBitWhileClIsLow) {
    const auto events = TraceBus(DefaultLines, [](SerialBus& bus) { bus.ReadFrame(); });
    std::string dataPhase;
    for (int i = 0; i < 24; ++i) {
        dataPhase += " CL0 d ? CL1 d";  // DI untouched
    }
    EXPECT_EQ(Text(events), "CE0 CL1 d " + WrittenBits("01010100") + " CE1 d" + dataPhase + " CE0 d");
    EXPECT_EQ(Count(events, 's'), 76);
    EXPECT_EQ(Count(events, 'd'), 75);
    EXPECT_EQ(Count(events, '?'), 24);
}

TEST(SerialBusTransfers, FirstBitReceivedBecomesBit23) {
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
        SerialBus bus({0, 1, 2, doIndex}, 0);
        EXPECT_EQ(bus.ReadFrame(), frame) << "DO index " << doIndex;
        EXPECT_TRUE(port.statusQueue.empty());
    }
}

TEST(SerialBusTransfers, BothTransfersEndAtIdleAndLeaveOtherLinesAlone) {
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
            SerialBus bus(c.lines, 0);
            if (read) {
                bus.ReadFrame();
            } else {
                bus.WriteFrames(0xFFFFFF, 0x7FFFFF);  // every data bit high but the last
            }
            EXPECT_EQ(port.data, c.before) << c.name << (read ? " read" : " write");
        }
    }
}

TEST(SerialBusTransfers, SharedDataBitTakesEveryLevelOfBothLinesInOrder) {
    // CL and DI on D1: the port only warns about it, and transfers still run.
    const BusLines shared{0, 1, 1, 1};
    const std::vector<BusAction> transfers = {[](SerialBus& bus) { bus.WriteFrames(StartIn1, StartIn2); },
                                              [](SerialBus& bus) { bus.ReadFrame(); }};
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
        SerialBus bus(shared, 0);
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
