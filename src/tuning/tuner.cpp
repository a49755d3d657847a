#include "tuning/tuner.h"

#include <stdexcept>

#include "tuning/number_text.h"

namespace tuning {

Tuner::Tuner(uint32_t startDivider, DividerLimits startLimits, double startStepKHz, bool halved, int32_t startIfKHz)
    : divider(startDivider), limits(startLimits), stepKHz(startStepKHz), halvedDivider(halved), intermediateKHz(startIfKHz) {}

void Tuner::SetLimits(DividerLimits newLimits) {
    limits = newLimits;
    divider = ClampToLimits(divider, limits);
}

void Tuner::SetUseIf(bool on) {
    useIf = on;
    if (inputMode == InputMode::Reception) {
        inputMode = InputMode::Vco;
    }
}

bool Tuner::SetInputMode(InputMode mode) {
    if (mode == InputMode::Reception && !useIf) {
        return false;
    }
    inputMode = mode;
    return true;
}

EntryOutcome Tuner::EnterDivider(uint32_t candidate) {
    EntryOutcome outcome;
    outcome.divider = candidate;
    if (!WithinLimits(candidate, limits)) {
        outcome.refusal = Refusal::OutOfRange;
        return outcome;
    }
    divider = candidate;
    return outcome;
}

EntryOutcome Tuner::EnterVcoMHz(std::optional<double> mhz) {
    EntryOutcome outcome;
    if (!mhz) {
        outcome.refusal = Refusal::NotANumber;
        return outcome;
    }
    FreqEntry entry{};
    try {
        entry = DividerFromVcoFrequency(stepKHz, *mhz, halvedDivider);
    } catch (const FloatingPointError& error) {
        outcome.refusal = Refusal::Overflow;
        outcome.arithmeticError = error.what();
        return outcome;
    }
    switch (entry.outcome) {
        case FreqEntry::Outcome::Accepted: return EnterDivider(entry.divider);
        case FreqEntry::Outcome::OffGrid: outcome.refusal = Refusal::OffGrid; break;
        case FreqEntry::Outcome::OddFmin: outcome.refusal = Refusal::OddFmin; break;
    }
    outcome.divider = entry.divider;
    return outcome;
}

EntryOutcome Tuner::EnterReceptionMHz(std::optional<double> mhz) {
    EntryOutcome outcome;
    if (!mhz) {
        outcome.refusal = Refusal::NotANumber;
        return outcome;
    }
    if (!intermediateKHz) {
        outcome.refusal = Refusal::NoIntermediate;
        return outcome;
    }
    double vco = 0;
    try {
        vco = VcoFromReception(*intermediateKHz, *mhz);
    } catch (const FloatingPointError& error) {
        outcome.refusal = Refusal::Overflow;
        outcome.arithmeticError = error.what();
        return outcome;
    }
    // The VCO frequency goes on as its field shows it, to 15 digits; the largest doubles do not
    // come back from that text.
    outcome = EnterVcoMHz(AsShown(vco));
    outcome.vcoMHz = vco;
    return outcome;
}

void Tuner::Spin(int32_t tag) { divider = SpinDivider(divider, tag, limits); }

long double Tuner::VcoKHz() const {
    return static_cast<long double>(stepKHz) * divider * (halvedDivider ? 2 : 1);
}

TuningBasis Tuner::Basis(double crystalKHz, uint32_t nominalKHz) const {
    if (!intermediateKHz) {
        throw std::logic_error("the recompute needs the intermediate frequency");
    }
    TuningInputs inputs{};
    inputs.intermediateKHz = *intermediateKHz;
    inputs.stepKHz = stepKHz;
    inputs.divider = divider;
    inputs.crystalKHz = crystalKHz;
    inputs.nominalCrystalKHz = nominalKHz;
    inputs.halvedDivider = halvedDivider;
    inputs.useIf = useIf;
    return PrepareTuning(inputs);
}

}  // namespace tuning
