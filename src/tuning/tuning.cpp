#include "tuning/tuning.h"

#include <cmath>

#include "tuning/number_text.h"

namespace tuning {

namespace {

const Extended Int64Edge = 0x1p63;
const Extended Uint32Edge = 0x1p32;

}  // namespace

// Rounded to nearest, as the store does: what rounds to infinity from a finite value overflowed.
double StoreDouble(Extended value) {
    if (IsNaN(value)) throw FloatingPointError(InvalidOperationMessage);
    const auto stored = static_cast<double>(value);
    if (!IsInf(value) && std::isinf(stored)) throw FloatingPointError(OverflowMessage);
    return stored;
}

bool WithinLimits(uint32_t divider, DividerLimits limits) {
    return divider >= limits.divMin && divider <= limits.divMax;
}

uint32_t ClampToLimits(uint32_t divider, DividerLimits limits) {
    if (limits.divMin > divider) divider = limits.divMin;
    if (limits.divMax < divider) divider = limits.divMax;
    return divider;
}

uint32_t SpinDivider(uint32_t divider, int32_t tag, DividerLimits limits) {
    const uint32_t stepped = divider + static_cast<uint32_t>(tag);
    return WithinLimits(stepped, limits) ? stepped : divider;
}

TuningBasis PrepareTuning(const TuningInputs& inputs) {
    double vcoKHz = StoreDouble(Extended(inputs.stepKHz) * inputs.divider);
    const double crystalFactor =
        StoreDouble(Extended(inputs.crystalKHz) / inputs.nominalCrystalKHz);
    if (inputs.halvedDivider) vcoKHz = StoreDouble(Extended(vcoKHz) * 2.0);
    return {vcoKHz, crystalFactor, inputs.intermediateKHz};
}

double VcoMHz(const TuningBasis& b) { return StoreDouble(Extended(b.vcoKHz) * OneThousandth); }

// F x K stays extended, never stored.
double RealVcoMHz(const TuningBasis& b) {
    return StoreDouble(Extended(b.vcoKHz) * b.crystalFactor * OneThousandth);
}

double RealRxMHz(const TuningBasis& b) {
    const Extended realVcoKHz = Extended(b.vcoKHz) * b.crystalFactor;
    return StoreDouble((realVcoKHz - b.intermediateKHz) * OneThousandth);
}

double RxMHz(const TuningBasis& b) {
    return StoreDouble((Extended(b.vcoKHz) - b.intermediateKHz) * OneThousandth);
}

TuningFrequencies ComputeTuningFrequencies(const TuningInputs& inputs) {
    const TuningBasis basis = PrepareTuning(inputs);
    return {VcoMHz(basis), RealVcoMHz(basis), RealRxMHz(basis), RxMHz(basis)};
}

TuningDisplay ComputeTuningDisplay(const TuningInputs& inputs) {
    const TuningFrequencies mhz = ComputeTuningFrequencies(inputs);
    return {
        FormatUnsigned(inputs.divider),
        FormatGeneral(mhz.vcoMHz),
        FormatFixed5(mhz.realVcoMHz),
        FormatFixed5(mhz.realRxMHz),
        inputs.useIf ? FormatGeneral(mhz.rxMHz) : std::string(),
    };
}

FreqEntry DividerFromVcoFrequency(double stepKHz, double vcoMHz, bool halvedDivider) {
    const double vcoKHz = StoreDouble(Extended(vcoMHz) * 1000.0);
    const Extended step = stepKHz;
    if (step == 0.0) {
        throw FloatingPointError(vcoKHz == 0.0 || std::isnan(vcoKHz) ? InvalidOperationMessage : DivisionByZeroMessage);
    }

    // Truncation to a signed 64-bit integer traps outside its range instead of wrapping.
    const Extended quotient = vcoKHz / step;
    const Extended whole = Trunc(quotient);
    if (!(whole >= -Int64Edge && whole < Int64Edge)) throw FloatingPointError(InvalidOperationMessage);

    // The nearest whole multiple counts when the frequency lies within the tolerance of it; only a
    // divider of 32 bits can be exact, and a negative frequency is never on the grid.
    const Extended nearest = NearbyInt(quotient);
    const bool onGrid = nearest >= 0.0 && nearest < Uint32Edge &&
                        Abs(nearest * step - Extended(vcoKHz)) <= GridToleranceKHz;
    if (!onGrid) {
        return {FreqEntry::Outcome::OffGrid, static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(whole)))};
    }
    const auto n = static_cast<uint32_t>(static_cast<int64_t>(nearest));
    if (!halvedDivider) return {FreqEntry::Outcome::Accepted, n};
    if (n % 2 != 0) return {FreqEntry::Outcome::OddFmin, n};
    return {FreqEntry::Outcome::Accepted, n / 2};
}

double VcoFromReception(int32_t intermediateKHz, double rxMHz) {
    return StoreDouble(Extended(intermediateKHz) * OneThousandth + rxMHz);
}

}  // namespace tuning
