#pragma once

// One synthesizer as the program drives it: its tuning, "Передать!", and what the 100 ms tick does
// while its page is in front. The window's pages, a run without a display and the remote server all
// drive a chip through this, and see its bus work through ChipActivity as it happens.

#include <cstdint>
#include <optional>
#include <string_view>

#include "bus/serial_bus.h"
#include "operation/periodic_cycle.h"
#include "operation/signal_report.h"
#include "settings/key_values.h"
#include "tuning/tuner.h"

// What a chip's bus work shows as it goes; each does nothing unless a view wants it.
class ChipActivity {
public:
    virtual ~ChipActivity() = default;
    virtual void SendingMode(SendingModeText /*text*/) {}  // what the tick's sending mode is
    virtual void SpinnerTurned(char /*picture*/) {}
    virtual void Writing() {}                  // a send starts
    virtual void Reading() {}                  // a read starts
    virtual void StatusBitArrived(int32_t /*position*/) {}  // 0..23; the chip's model holds the frame so far
    virtual void StatusRead() {}               // the frame is complete
    virtual void DoSampled() {}                // DO sampled once more after the frame
};

class ChipDriver {
public:
    virtual ~ChipDriver() = default;

    virtual std::string_view Name() const = 0;  // "lc72131"
    virtual tuning::Tuner& Tuning() = 0;
    // The chip's own input range for the VCO, in kHz.
    virtual tuning::RangeKHz VcoRange() const = 0;
    // Continuous sending: the next tick sends whatever the model holds.
    virtual bool SendsOnTick() const = 0;

    // "Передать!": the chip's frames, once.
    virtual void Send(SerialBus& bus, ChipActivity& activity) = 0;
    // One 100 ms tick with the chip's page in front.
    virtual void Tick(SerialBus& bus, ChipActivity& activity) = 0;
    // What the chip last answered of the signal; nothing from a chip that answers nothing.
    virtual std::optional<SignalReport> LastSignal() const { return std::nullopt; }

    // The chip's section of the settings file: what its page holds now, whether keys read from a
    // file are good (the first bad one otherwise), and setting the model from them as the user would.
    virtual settings::KeyValues SaveSettings() const = 0;
    virtual std::optional<settings::SettingError> CheckSettings(const settings::KeyValues& values) const = 0;
    virtual void LoadSettings(const settings::KeyValues& values) = 0;
};
