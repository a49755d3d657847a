#include "tuning/tuning.h"

#include <cmath>

#include "tuning/number_text.h"

namespace tuning {

namespace {

// Halfway between DBL_MAX and 2^1024: from here on a store rounds to infinity.
constexpr long double DoubleOverflowEdge = 0x1p1024L - 0x1p970L;
constexpr long double Int64Edge = 0x1p63L;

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

TuningFrequencies ComputeTuningFrequencies(const TuningInputs& inputs) {
    double vcoKHz = StoreDouble(static_cast<long double>(inputs.stepKHz) * inputs.divider);
    const double crystalFactor =
        StoreDouble(static_cast<long double>(inputs.crystalKHz) / inputs.nominalCrystalKHz);
    if (inputs.halvedDivider) vcoKHz = StoreDouble(vcoKHz * 2.0L);

    const long double f = vcoKHz;
    const long double i = inputs.intermediateKHz;
    const long double realVcoKHz = f * crystalFactor;  // kept extended, never stored
    return {
        StoreDouble(f * OneThousandth),
        StoreDouble(realVcoKHz * OneThousandth),
        StoreDouble((realVcoKHz - i) * OneThousandth),
        StoreDouble((f - i) * OneThousandth),
    };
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
    const long double whole = std::trunc(vcoKHz / step);
    if (!(whole >= -Int64Edge && whole < Int64Edge)) throw FloatingPointError(InvalidOperationMessage);
    const uint32_t n = static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(whole)));

    if (static_cast<long double>(n) * step != vcoKHz) return {FreqEntry::Outcome::OffGrid, n};
    if (!halvedDivider) return {FreqEntry::Outcome::Accepted, n};
    if (n % 2 != 0) return {FreqEntry::Outcome::OddFmin, n};
    return {FreqEntry::Outcome::Accepted, n / 2};
}

double VcoFromReception(int32_t intermediateKHz, double rxMHz) {
    return StoreDouble(static_cast<long double>(intermediateKHz) * OneThousandth + rxMHz);
}

}  // namespace tuning
