#include "tuning/tuner.h"

#include <algorithm>
#include <cmath>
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

namespace {

// What the field shows above the VCO: minus the IF with the option on.
std::optional<long double> FieldOffsetKHz(const Tuner& tuner) {
    if (!tuner.useIf) {
        return 0.0L;
    }
    if (!tuner.intermediateKHz) {
        return std::nullopt;
    }
    return -static_cast<long double>(*tuner.intermediateKHz);
}

// The dividers whose VCO lies within `vcoInput`, as far as the limits allow, and whose field
// frequency (`offset` above the VCO) is above 0 Hz: a reception frequency of 0 or below tunes nothing.
struct DividerSpan {
    uint32_t low;
    uint32_t high;
};

std::optional<DividerSpan> Span(const Tuner& tuner, RangeKHz vcoInput, long double offset) {
    const long double grid = tuner.GridKHz();
    if (!(grid > 0)) {
        return std::nullopt;
    }
    // A millionth of a step keeps an input edge that lies on the grid inside the range. The IF is
    // whole kilohertz and the grid a binary fraction of them, so the quotient is exact when whole.
    const long double abovePositive = std::floor(-offset / grid) + 1;
    const long double low = std::max({static_cast<long double>(tuner.limits.divMin),
                                      std::ceil(vcoInput.low / grid - 1e-6L), abovePositive});
    const long double high = std::min<long double>(tuner.limits.divMax, std::floor(vcoInput.high / grid + 1e-6L));
    if (low > high) {
        return std::nullopt;
    }
    return DividerSpan{static_cast<uint32_t>(low), static_cast<uint32_t>(high)};
}

constexpr long double HalfHertzInKHz = 0.0005L;

}  // namespace

std::optional<long double> Tuner::FieldKHz() const {
    const std::optional<long double> offset = FieldOffsetKHz(*this);
    if (!offset) {
        return std::nullopt;
    }
    return VcoKHz() + *offset;
}

std::optional<RangeKHz> Tuner::RemoteRange(RangeKHz vcoInput) const {
    const std::optional<long double> offset = FieldOffsetKHz(*this);
    if (!offset) {
        return std::nullopt;
    }
    const std::optional<DividerSpan> span = Span(*this, vcoInput, *offset);
    if (!span) {
        return std::nullopt;
    }
    return RangeKHz{span->low * GridKHz() + *offset, span->high * GridKHz() + *offset};
}

EntryOutcome Tuner::TuneNearestKHz(long double fieldKHz, RangeKHz vcoInput) {
    EntryOutcome outcome;
    const std::optional<RangeKHz> range = RemoteRange(vcoInput);
    if (!range) {
        outcome.refusal = useIf && !intermediateKHz ? Refusal::NoIntermediate : Refusal::OutOfBand;
        return outcome;
    }
    if (!(fieldKHz >= range->low - HalfHertzInKHz && fieldKHz <= range->high + HalfHertzInKHz)) {
        outcome.refusal = Refusal::OutOfBand;
        return outcome;
    }
    const long double offset = *FieldOffsetKHz(*this);
    const DividerSpan span = *Span(*this, vcoInput, offset);
    const long double vcoKHz = fieldKHz - offset;
    const long double nearest = std::nearbyint(vcoKHz / GridKHz());
    divider = static_cast<uint32_t>(std::clamp<long double>(nearest, span.low, span.high));
    outcome.divider = divider;
    return outcome;
}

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
