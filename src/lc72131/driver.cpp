#include "lc72131/driver.h"

#include "lc72131/transfer.h"

namespace lc72131 {

tuning::RangeKHz Driver::VcoRange() const {
    const ModeItem& mode = Of(Modes, model_.mode);
    return {static_cast<long double>(mode.lowKHz), static_cast<long double>(mode.highKHz)};
}

std::optional<SignalReport> Driver::LastSignal() const {
    const double gateMs = Of(GateTimes, model_.gateTime).ms;
    return SignalReport{model_.status.pllLock, model_.status.ifCount, model_.status.ifCount / gateMs,
                        model_.options.ifCounter};
}

void Driver::SendControlData(SerialBus& bus, uint8_t counterStart, ChipActivity& activity) {
    lastSent_ = {model_.In1(counterStart), model_.In2()};
    ResendLastFrames(bus, activity);
}

bool Driver::ResendLastFrames(SerialBus& bus, ChipActivity& activity) {
    if (!lastSent_) {
        return false;
    }
    activity.Writing();
    WriteFrames(bus, lastSent_->first, lastSent_->second);
    return true;
}

void Driver::ReadStatusData(SerialBus& bus, ChipActivity& activity) {
    activity.Reading();
    int32_t position = 0;
    bus.Run(ReadScript(), [&](int32_t level) {
        ApplyStatusBit(model_.status, position, level);
        activity.StatusBitArrived(position);
        ++position;
    });
    activity.StatusRead();
    // DO outside the transfer, in whatever mode the chip's DO pin is set to.
    model_.doPin = bus.SampleDo() != 0;
    activity.DoSampled();
}

void Driver::Tick(SerialBus& bus, ChipActivity& activity) {
    const operation::OperatingOptions& o = model_.options;
    const CycleStep step =
        PlanTick({true, o.ifCounter, o.autoSend, o.monitor, model_.spinnerTick, model_.counterPhase});
    activity.SendingMode(step.sendingMode);
    if (step.spinnerChar) {
        activity.SpinnerTurned(*step.spinnerChar);
    }
    model_.spinnerTick = step.nextSpinnerTick;
    switch (step.work) {
        case BusWork::StartCount:
            SendControlData(bus, 0, activity);
            SendControlData(bus, 1, activity);
            break;
        case BusWork::SendThenRead:
            SendControlData(bus, 0, activity);
            ReadStatusData(bus, activity);
            break;
        case BusWork::Read: ReadStatusData(bus, activity); break;
        case BusWork::None: break;
    }
    model_.counterPhase = step.nextCounterPhase;
}

}  // namespace lc72131
