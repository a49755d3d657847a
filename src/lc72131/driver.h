#pragma once

// The LC72131 on the bus: both control frames from the model on "Передать!", the status frame into
// the model, and the 100 ms tick that the three operating options choose.

#include <cstdint>
#include <optional>
#include <utility>

#include "lc72131/settings.h"
#include "lc72131/synthesizer.h"
#include "operation/chip_with_settings.h"

namespace lc72131 {

class Driver final : public ChipWithSettings<Synthesizer, PageSettings> {
public:
    std::string_view Name() const override { return "lc72131"; }
    tuning::Tuner& Tuning() override { return model_.tuner; }
    tuning::RangeKHz VcoRange() const override;
    bool SendsOnTick() const override { return model_.options.autoSend; }
    void Send(SerialBus& bus, ChipActivity& activity) override { SendControlData(bus, 0, activity); }
    void Tick(SerialBus& bus, ChipActivity& activity) override;
    // The status frame last read: lock and IF count, zero until the first read.
    std::optional<SignalReport> LastSignal() const override;

    // IN1 with `counterStart` as CTE, then IN2.
    void SendControlData(SerialBus& bus, uint8_t counterStart, ChipActivity& activity);
    // The frames last written, word for word, again; false when none has been written yet.
    bool ResendLastFrames(SerialBus& bus, ChipActivity& activity);
    // The status frame into the model, each bit as it arrives; then DO once more, outside the transfer.
    void ReadStatusData(SerialBus& bus, ChipActivity& activity);

private:
    std::optional<std::pair<uint32_t, uint32_t>> lastSent_;  // IN1, IN2 as the chip last got them
};

}  // namespace lc72131
