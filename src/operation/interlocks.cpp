#include "operation/interlocks.h"

namespace operation {

bool OperatingOptions::IfCounterSwitched(bool on) {
    ifCounter = on;
    if (on) {
        savedAutoSend = autoSend;
        return true;
    }
    return savedAutoSend;
}

bool OperatingOptions::AutoSendSwitched(bool on) {
    autoSend = on;
    if (on) {
        savedMonitorOn = monitor;
        return true;
    }
    return savedMonitorOn;
}

void OperatingOptions::SetIfCounter(bool on) {
    if (ifCounter != on) {
        SetAutoSend(IfCounterSwitched(on));
    }
}

void OperatingOptions::SetAutoSend(bool on) {
    if (autoSend != on) {
        SetMonitor(AutoSendSwitched(on));
    }
}

void OperatingOptions::SetMonitor(bool on) { MonitorSwitched(on); }

}  // namespace operation
