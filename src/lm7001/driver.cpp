#include "lm7001/driver.h"

#include "lm7001/transfer.h"

namespace lm7001 {

// Every divider the chip takes, on the reference set now.
tuning::RangeKHz Driver::VcoRange() const {
    const long double step = model_.tuner.stepKHz;
    return {step * DividerLimits.divMin, step * DividerLimits.divMax};
}

void Driver::Send(SerialBus& bus, ChipActivity& activity) {
    activity.Writing();
    WriteWord(bus, model_.Word());
}

void Driver::Tick(SerialBus& bus, ChipActivity& activity) {
    const Lm7001TickPlan plan = PlanLm7001Tick(model_.autoSend);
    activity.SendingMode(plan.sendingMode);
    if (plan.send) {
        Send(bus, activity);
    }
}

}  // namespace lm7001
