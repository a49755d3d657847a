#include "lm7001/synthesizer.h"

namespace lm7001 {

namespace {

constexpr uint32_t StartDivider = 1107;

}  // namespace

Synthesizer::Synthesizer()
    : tuner(StartDivider, DividerLimits, Of(References, Reference::k100).kHz, false,
            Of(Inputs, Input::Fm).defaultIntermediateKHz) {
    bandOutputs.fill(BandOutput::Open);
}

bool Synthesizer::SetInput(Input newInput) {
    const bool follows = tuner.intermediateKHz == Of(Inputs, input).defaultIntermediateKHz;
    input = newInput;
    if (follows) {
        tuner.intermediateKHz = Of(Inputs, input).defaultIntermediateKHz;
    }
    return follows;
}

void Synthesizer::SetReference(Reference newReference) {
    reference = newReference;
    tuner.stepKHz = Of(References, reference).kHz;
}

Settings Synthesizer::Frame() const {
    Settings s;
    s.divider = tuner.divider;
    s.input = input;
    s.reference = reference;
    s.bandOutputs = bandOutputs;
    s.timeBase = timeBase;
    return s;
}

}  // namespace lm7001
