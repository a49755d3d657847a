// The option interlocks without a window: every transition a user can cause, as one cascade.
#include <gtest/gtest.h>

#include "operation/interlocks.h"

namespace {

using operation::OperatingOptions;

struct State {
    bool ifCounter, autoSend, monitor;
};

OperatingOptions In(State s, bool savedAutoSend = false, bool savedMonitorOn = false) {
    OperatingOptions o;
    o.ifCounter = s.ifCounter;
    o.autoSend = s.autoSend;
    o.monitor = s.monitor;
    o.savedAutoSend = savedAutoSend;
    o.savedMonitorOn = savedMonitorOn;
    return o;
}

constexpr State Idle{false, false, false};
constexpr State Monitoring{false, false, true};
constexpr State Continuous{false, true, true};
constexpr State IfCounter{true, true, true};

enum class Box { Counter, Sending, Watching };

TEST(OperatingOptions, EveryTransitionAUserCanCause) {
    struct Case {
        const char* what;
        OperatingOptions from;
        Box box;
        bool on;
        State to;
        bool savedAutoSend, savedMonitorOn;
    };
    const Case cases[] = {
        {"monitoring on", In(Idle), Box::Watching, true, Monitoring, false, false},
        {"monitoring off", In(Monitoring), Box::Watching, false, Idle, false, false},
        {"sending on from idle", In(Idle, false, true), Box::Sending, true, Continuous, false, false},
        {"sending on while monitoring", In(Monitoring), Box::Sending, true, Continuous, false, true},
        {"sending off, monitoring was off", In(Continuous, false, false), Box::Sending, false, Idle, false, false},
        {"sending off, monitoring was on", In(Continuous, false, true), Box::Sending, false, Monitoring, false, true},
        {"counter on from idle", In(Idle, true, true), Box::Counter, true, IfCounter, false, false},
        {"counter on while monitoring", In(Monitoring), Box::Counter, true, IfCounter, false, true},
        {"counter on while sending", In(Continuous, false, true), Box::Counter, true, IfCounter, true, true},
        {"counter off to idle", In(IfCounter, false, false), Box::Counter, false, Idle, false, false},
        {"counter off to monitoring", In(IfCounter, false, true), Box::Counter, false, Monitoring, false, true},
        {"counter off to sending", In(IfCounter, true, false), Box::Counter, false, Continuous, true, false},
    };
    for (Case c : cases) {
        OperatingOptions& o = c.from;
        switch (c.box) {
            case Box::Counter: o.SetIfCounter(c.on); break;
            case Box::Sending: o.SetAutoSend(c.on); break;
            case Box::Watching: o.SetMonitor(c.on); break;
        }
        EXPECT_EQ(o.ifCounter, c.to.ifCounter) << c.what;
        EXPECT_EQ(o.autoSend, c.to.autoSend) << c.what;
        EXPECT_EQ(o.monitor, c.to.monitor) << c.what;
        EXPECT_EQ(o.savedAutoSend, c.savedAutoSend) << c.what;
        EXPECT_EQ(o.savedMonitorOn, c.savedMonitorOn) << c.what;
    }
}

TEST(OperatingOptions, OnAndOffAgainReturnsToWhereItStartedAndTheLocksFollow) {
    for (const State start : {Idle, Monitoring, Continuous}) {
        OperatingOptions o = In(start);
        o.SetIfCounter(true);
        EXPECT_TRUE(o.AutoSendLocked());
        EXPECT_TRUE(o.MonitorLocked());
        o.SetIfCounter(false);
        EXPECT_EQ(o.autoSend, start.autoSend);
        EXPECT_EQ(o.monitor, start.monitor);
        EXPECT_FALSE(o.AutoSendLocked());
        EXPECT_EQ(o.MonitorLocked(), start.autoSend);
    }
}

TEST(OperatingOptions, SettingAnOptionToItsOwnStateChangesNothing) {
    OperatingOptions o = In(Continuous, true, true);
    o.SetAutoSend(true);
    EXPECT_TRUE(o.savedMonitorOn);
    o.SetIfCounter(false);
    EXPECT_TRUE(o.autoSend) << "the saved state is read only when the option above goes off";
}

}  // namespace
