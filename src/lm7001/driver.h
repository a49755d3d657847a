#pragma once

// The LM7001 on the bus: its one word from the model on "Передать!", and on every tick while
// continuous sending is on. The chip answers nothing.

#include "lm7001/settings.h"
#include "lm7001/synthesizer.h"
#include "operation/chip_driver.h"

namespace lm7001 {

class Driver final : public ChipDriver {
public:
    std::string_view Name() const override { return "lm7001"; }
    tuning::Tuner& Tuning() override { return model_.tuner; }
    tuning::RangeKHz VcoRange() const override;
    bool SendsOnTick() const override { return model_.autoSend; }
    void Send(SerialBus& bus, ChipActivity& activity) override;
    void Tick(SerialBus& bus, ChipActivity& activity) override;

    settings::KeyValues SaveSettings() const override;
    std::optional<settings::SettingError> CheckSettings(const settings::KeyValues& values) const override;
    void LoadSettings(const settings::KeyValues& values) override;

    Synthesizer& Model() { return model_; }
    // The settings last saved or loaded: what a field that holds no number keeps.
    const PageSettings& KeptSettings() const { return kept_; }

private:
    Synthesizer model_;
    mutable PageSettings kept_;  // what a field that holds no number keeps: the last good value
};

}  // namespace lm7001
