#include "lc72131/synthesizer.h"

#include <stdexcept>

namespace lc72131 {

namespace {

constexpr uint32_t StartDivider = 1000;
constexpr int32_t StartIntermediateKHz = 10700;

}  // namespace

Synthesizer::Synthesizer()
    : tuner(StartDivider, Of(Modes, Mode::Fmin).limits, Of(Steps, Step::k12_5).kHz, Of(Modes, Mode::Fmin).halvedDivider,
            StartIntermediateKHz) {
    bo.fill(OutputPin::Open);
    io.fill(IoPin::Input);
}

void Synthesizer::SetMode(Mode newMode) {
    mode = newMode;
    const ModeItem& item = Of(Modes, mode);
    tuner.halvedDivider = item.halvedDivider;
    tuner.SetLimits(item.limits);
}

void Synthesizer::SetStep(Step newStep) {
    step = newStep;
    tuner.stepKHz = Of(Steps, step).kHz;
}

ControlSettings Synthesizer::Controls() const {
    ControlSettings s;
    static_cast<ControlFields&>(s) = *this;
    s.divider = tuner.divider;
    return s;
}

tuning::TuningBasis Synthesizer::Basis() const {
    if (!crystalKHz) {
        throw std::logic_error("the recompute needs the crystal frequency");
    }
    return tuner.Basis(*crystalKHz, Of(Crystals, crystal).nominalKHz);
}

}  // namespace lc72131
