#pragma once

// The LM7001 on the bus: its one word from the model on "Передать!", and on every tick while
// continuous sending is on. The chip answers nothing.

#include "lm7001/settings.h"
#include "lm7001/synthesizer.h"
#include "operation/chip_with_settings.h"

namespace lm7001 {

class Driver final : public ChipWithSettings<Synthesizer, PageSettings> {
public:
    std::string_view Name() const override { return "lm7001"; }
    tuning::Tuner& Tuning() override { return model_.tuner; }
    tuning::RangeKHz VcoRange() const override;
    bool SendsOnTick() const override { return model_.autoSend; }
    void Send(SerialBus& bus, ChipActivity& activity) override;
    void Tick(SerialBus& bus, ChipActivity& activity) override;
};

}  // namespace lm7001
