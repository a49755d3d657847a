#include "tuning/tuning.h"

#include <cmath>

#include "tuning/number_text.h"

namespace tuning {

namespace {

// Halfway between DBL_MAX and 2^1024: from here on a store rounds to infinity.
constexpr long double DoubleOverflowEdge = 0x1p1024L - 0x1p970L;
constexpr long double Int64Edge = 0x1p63L;
constexpr long double Uint32Edge = 0x1p32L;

}  // namespace

double StoreDouble(long double value) {
    if (std::isnan(value)) throw FloatingPointError(InvalidOperationMessage);
    if (!std::isinf(value) && std::fabs(value) >= DoubleOverflowEdge) throw FloatingPointError(OverflowMessage);
    return static_cast<double>(value);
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
    double vcoKHz = StoreDouble(static_cast<long double>(inputs.stepKHz) * inputs.divider);
    const double crystalFactor =
        StoreDouble(static_cast<long double>(inputs.crystalKHz) / inputs.nominalCrystalKHz);
    if (inputs.halvedDivider) vcoKHz = StoreDouble(vcoKHz * 2.0L);
    return {vcoKHz, crystalFactor, inputs.intermediateKHz};
}

double VcoMHz(const TuningBasis& b) { return StoreDouble(static_cast<long double>(b.vcoKHz) * OneThousandth); }

// F x K stays extended, never stored.
double RealVcoMHz(const TuningBasis& b) {
    return StoreDouble(static_cast<long double>(b.vcoKHz) * b.crystalFactor * OneThousandth);
}

double RealRxMHz(const TuningBasis& b) {
    const long double realVcoKHz = static_cast<long double>(b.vcoKHz) * b.crystalFactor;
    return StoreDouble((realVcoKHz - b.intermediateKHz) * OneThousandth);
}

double RxMHz(const TuningBasis& b) {
    return StoreDouble((static_cast<long double>(b.vcoKHz) - b.intermediateKHz) * OneThousandth);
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
    const double vcoKHz = StoreDouble(static_cast<long double>(vcoMHz) * 1000.0L);
    const long double step = stepKHz;
    if (step == 0.0L) {
        throw FloatingPointError(vcoKHz == 0.0 || std::isnan(vcoKHz) ? InvalidOperationMessage : DivisionByZeroMessage);
    }

    // Truncation to a signed 64-bit integer traps outside its range instead of wrapping.
    const long double quotient = vcoKHz / step;
    const long double whole = std::trunc(quotient);
    if (!(whole >= -Int64Edge && whole < Int64Edge)) throw FloatingPointError(InvalidOperationMessage);

    // The nearest whole multiple counts when the frequency lies within the tolerance of it; only a
    // divider of 32 bits can be exact, and a negative frequency is never on the grid.
    const long double nearest = std::nearbyint(quotient);
    const bool onGrid = nearest >= 0.0L && nearest < Uint32Edge &&
                        std::fabs(nearest * step - static_cast<long double>(vcoKHz)) <= GridToleranceKHz;
    if (!onGrid) {
        return {FreqEntry::Outcome::OffGrid, static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(whole)))};
    }
    const auto n = static_cast<uint32_t>(nearest);
    if (!halvedDivider) return {FreqEntry::Outcome::Accepted, n};
    if (n % 2 != 0) return {FreqEntry::Outcome::OddFmin, n};
    return {FreqEntry::Outcome::Accepted, n / 2};
}

double VcoFromReception(int32_t intermediateKHz, double rxMHz) {
    return StoreDouble(static_cast<long double>(intermediateKHz) * OneThousandth + rxMHz);
}

}  // namespace tuning
