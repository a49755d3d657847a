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

settings::KeyValues Driver::SaveSettings() const {
    kept_ = SettingsOf(model_, kept_);
    return WriteSettings(kept_);
}

std::optional<settings::SettingError> Driver::CheckSettings(const settings::KeyValues& values) const {
    return settings::ErrorOf(ReadSettings(values));
}

void Driver::LoadSettings(const settings::KeyValues& values) {
    kept_ = std::get<PageSettings>(ReadSettings(values));
    ApplySettings(model_, kept_);
}

}  // namespace lm7001
