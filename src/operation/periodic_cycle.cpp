#include "operation/periodic_cycle.h"

CycleStep PlanTick(const CycleInputs& in) {
    CycleStep step{SendingModeText::None, std::nullopt, BusWork::None, in.spinnerTick, in.counterPhase};
    if (!in.lc72131PageActive) {
        return step;  // nothing happens, and the counters stay where they are
    }
    step.sendingMode = in.autoSendOn ? SendingModeText::Continuous : SendingModeText::OnDemand;

    if (in.monitorOn) {
        if (in.spinnerTick % 2 != 0) {
            step.spinnerChar = SpinnerChars[in.spinnerTick / 2];
        }
        step.nextSpinnerTick = in.spinnerTick + 1 == 8 ? 0 : in.spinnerTick + 1;
    }

    if (in.ifCounterOn) {
        step.work = in.counterPhase == 0 ? BusWork::StartCount : BusWork::Read;
        step.nextCounterPhase = in.counterPhase + 1 == 2 ? 0 : in.counterPhase + 1;
    } else if (in.autoSendOn) {
        step.work = BusWork::SendThenRead;
    } else if (in.monitorOn) {
        step.work = BusWork::Read;
    }
    return step;
}

Lm7001TickPlan PlanLm7001Tick(bool autoSendOn) {
    return {autoSendOn ? SendingModeText::Continuous : SendingModeText::OnDemand, autoSendOn};
}

std::string_view SendingModeString(SendingModeText text) {
    switch (text) {
        case SendingModeText::Continuous: return ContinuousSendingText;
        case SendingModeText::OnDemand: return OnDemandSendingText;
        case SendingModeText::None: break;
    }
    return {};
}
