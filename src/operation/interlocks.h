#pragma once

// The three operating options of the LC72131 page and their interlocks: the IF counter implies
// continuous sending, which implies monitoring. Switching an option on remembers the state of the
// option below it and forces that one on; switching it off puts the remembered state back.

namespace operation {

struct OperatingOptions {
    bool ifCounter = false;
    bool autoSend = false;  // continuous sending
    bool monitor = false;
    // The option below as it was just before the option above was switched on; never cleared.
    bool savedAutoSend = false;
    bool savedMonitorOn = false;

    // One option has changed: it is recorded, and the result is the state the option below must take
    // now. A view sets the option below to it, which reports that change in turn.
    bool IfCounterSwitched(bool on);
    bool AutoSendSwitched(bool on);
    void MonitorSwitched(bool on) { monitor = on; }

    // The whole cascade at once, where no view takes part. An option set to the state it already has
    // changes nothing, as a check box set to its own state raises nothing.
    void SetIfCounter(bool on);
    void SetAutoSend(bool on);
    void SetMonitor(bool on);

    // Whether the user can change an option now: one that the option above holds on is locked.
    bool AutoSendLocked() const { return ifCounter; }
    bool MonitorLocked() const { return autoSend; }
};

}  // namespace operation
