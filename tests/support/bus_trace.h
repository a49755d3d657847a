#pragma once

// Every line setting, delay and DO sample of a bus action, written as text that reads like the
// timing tables: "CE0 d CL0 d DI1 d CL1 d ?".

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bus/lpt_port.h"
#include "bus/serial_bus.h"
#include "support/recording_port.h"

namespace bus_trace {

inline constexpr BusLines DefaultLines{0, 1, 2, 1};  // CE D0, CL D1, DI D2, DO on ACK
inline constexpr uint16_t IdleData = 0x02;           // CE low, CL high, DI low on the default lines

// Notes where each delay falls among the port accesses; spins no time.
class DelayMarkingBus final : public SerialBus {
public:
    DelayMarkingBus(BusLines lines, RecordingPort& port) : SerialBus(port, lines, 0), port_(port) {}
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
    std::vector<RecordingPort::Access> accesses;
    std::vector<std::size_t> marks;
};

// Runs the action on a port whose data register always reads `data`, so each write shows only the
// one line that the setting changed.
inline HeldRun RunHeld(BusLines lines, uint16_t data, const BusAction& action) {
    RecordingPort port;
    port.data = data;
    port.holdData = true;
    port.status = 0xFF;
    DelayMarkingBus bus(lines, port);
    action(bus);
    return {port.accesses, bus.marks};
}

// Every setting, delay and sample of the action, in order. A setting to 1 shows as the only bit of the
// write when the register reads 0x00; a setting to 0 as the only clear bit when it reads 0xFF.
inline std::vector<Event> TraceBus(BusLines lines, const BusAction& action) {
    const HeldRun low = RunHeld(lines, 0x00, action);
    const HeldRun high = RunHeld(lines, 0xFF, action);
    EXPECT_EQ(low.accesses.size(), high.accesses.size());

    std::vector<Event> events;
    std::size_t nextMark = 0;
    const auto delaysBefore = [&](std::size_t access) {
        while (nextMark < low.marks.size() && low.marks[nextMark] == access) {
            events.push_back({'d', 0, 0});
            ++nextMark;
        }
    };
    for (std::size_t i = 0; i < low.accesses.size(); ++i) {
        delaysBefore(i);
        const auto& a = low.accesses[i];
        if (a.address == LptStatusPort) {
            events.push_back({'?', 0, 0});
        } else if (a.write) {
            const auto setBits = static_cast<unsigned>(a.value);
            const auto clearBits = static_cast<unsigned>(~high.accesses[i].value & 0xFFu);
            EXPECT_EQ(std::popcount(setBits) + std::popcount(clearBits), 1) << "write " << i << " changes one line";
            events.push_back(setBits != 0 ? Event{'s', std::countr_zero(setBits), 1}
                                          : Event{'s', std::countr_zero(clearBits), 0});
        }
    }
    delaysBefore(low.accesses.size());
    EXPECT_EQ(nextMark, low.marks.size());
    return events;
}

// "CE0 d CL0 d DI1 d CL1 d ?" with lines named by the default assignment.
inline std::string Text(const std::vector<Event>& events) {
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

inline std::string TraceText(const BusAction& action) { return Text(TraceBus(DefaultLines, action)); }

// The three settings of one written bit: DI changes only while CL is low.
inline std::string WrittenBit(char bit) { return std::string("CL0 d DI") + bit + " d CL1 d"; }

inline std::string WrittenBits(const std::string& bitsInSendingOrder) {
    std::string text;
    for (char bit : bitsInSendingOrder) {
        if (bit == ' ') {
            continue;
        }
        text += (text.empty() ? "" : " ") + WrittenBit(bit);
    }
    return text;
}

inline std::string AddressPhase(const std::string& bitsInSendingOrder) {
    return "CE0 d " + WrittenBits(bitsInSendingOrder) + " CE1 d";
}

inline int Count(const std::vector<Event>& events, char kind) {
    int n = 0;
    for (const Event& e : events) {
        n += e.kind == kind ? 1 : 0;
    }
    return n;
}

}  // namespace bus_trace
