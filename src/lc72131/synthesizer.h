#pragma once

// The LC72131 page's settings and rules, without the page: mode, step, divider and its entries,
// crystal, intermediate frequency, pins, DO function, unlock width, dead zone, deadlock clear, the
// IF counter's settings, the three operating options, and what the chip answered last. A window
// shows it; a run without one, the remote server and the band scan change it through the same rules.

#include <array>
#include <cstdint>
#include <optional>

#include "lc72131/control_frames.h"
#include "lc72131/lists.h"
#include "lc72131/status_frame.h"
#include "operation/interlocks.h"
#include "tuning/tuner.h"

namespace lc72131 {

// The controls that feed the frames are its ControlFields; mode and step go through SetMode and
// SetStep, which bring the tuner along.
class Synthesizer : public ControlFields {
public:
    // The page as the program starts: FMIN, 12,5 kHz, divider 1000, crystal 7,2 MHz, IF 10700 kHz.
    Synthesizer();

    tuning::Tuner tuner;
    bool useCrystal = false;               // the crystal-corrected frequencies are shown
    std::optional<double> crystalKHz = 7200.0;  // the real crystal; empty while its field holds no number
    operation::OperatingOptions options;

    // The periodic cycle's counters, zero at start and never reset.
    int32_t spinnerTick = 0;
    int32_t counterPhase = 0;

    // What the chip answered last: the status frame as far as it has arrived, and DO after it.
    StatusFrame status{};
    bool doPin = false;

    // A mode brings its limits (the divider is clamped to them without a word) and its divider halving.
    void SetMode(Mode newMode);
    void SetStep(Step newStep);

    ControlSettings Controls() const;
    uint32_t In1(uint8_t counterStart) const { return ComposeIn1(Controls(), counterStart); }
    uint32_t In2() const { return ComposeIn2(Controls()); }

    // The frequency display's basis: VCO, crystal factor, intermediate frequency. Needs both the
    // crystal and the intermediate frequency.
    tuning::TuningBasis Basis() const;
    // The IF counter's reading of the last frame in kHz, by the gate time set now.
    uint32_t MeasuredIfKHz() const { return IfKHz(status.ifCount, gateTime); }
};

}  // namespace lc72131
