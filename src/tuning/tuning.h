#pragma once

// Divider limits per mode, the frequencies that follow from a divider, and the divider
// that follows from a typed frequency. Sums, products and quotients are evaluated in
// 80-bit extended precision (Extended); results are stored to double where noted.

#include <cstdint>
#include <string>
#include <string_view>

#include "tuning/extended.h"

namespace tuning {

struct DividerLimits {
    uint32_t divMin;
    uint32_t divMax;
};

bool WithinLimits(uint32_t divider, DividerLimits limits);
// Raised to divMin first, then lowered to divMax.
uint32_t ClampToLimits(uint32_t divider, DividerLimits limits);
// One arrow click: divider + tag in 32-bit arithmetic, kept only when within the limits.
uint32_t SpinDivider(uint32_t divider, int32_t tag, DividerLimits limits);

struct TuningInputs {
    int32_t intermediateKHz;  // I, signed
    double stepKHz;           // S
    uint32_t divider;         // N as entered (half the ratio in FMIN)
    double crystalKHz;        // X, the real crystal
    uint32_t nominalCrystalKHz;  // what the chip takes its crystal to be
    bool halvedDivider;       // the chip gets half the ratio (FMIN): the VCO runs at 2 x N x S
    bool useIf;               // reception display on
};

// The displayed values in MHz, each already taken to double.
struct TuningFrequencies {
    double vcoMHz;      // F * 0.001
    double realVcoMHz;  // F * K * 0.001
    double realRxMHz;   // (F * K - I) * 0.001
    double rxMHz;       // (F - I) * 0.001, shown only with the IF option
};

struct TuningDisplay {
    std::string dividerText;     // unsigned decimal
    std::string freqText;        // general
    std::string realFreqText;    // fixed
    std::string realRxFreqText;  // fixed
    std::string rxFreqText;      // general, empty without the IF option
};

// What the recompute holds once it has read its inputs: the VCO frequency F and the crystal factor
// K, each stored as a double, and the intermediate frequency I.
struct TuningBasis {
    double vcoKHz;
    double crystalFactor;
    int32_t intermediateKHz;
};
TuningBasis PrepareTuning(const TuningInputs& inputs);

// Each displayed value, taken to a double just before it is written; a value that does not fit
// throws FloatingPointError, so that the fields written before it keep what they were given.
double VcoMHz(const TuningBasis& basis);      // F * 0.001
double RealVcoMHz(const TuningBasis& basis);  // F * K * 0.001
double RealRxMHz(const TuningBasis& basis);   // (F * K - I) * 0.001
double RxMHz(const TuningBasis& basis);       // (F - I) * 0.001

// Throw FloatingPointError when a value does not fit a double (or is not a number).
TuningFrequencies ComputeTuningFrequencies(const TuningInputs& inputs);
TuningDisplay ComputeTuningDisplay(const TuningInputs& inputs);

struct FreqEntry {
    enum class Outcome {
        Accepted,  // divider is the one to range-check (already halved in FMIN)
        OffGrid,   // the frequency is no whole multiple of the step
        OddFmin,   // a halved divider needs an even multiple
    };
    Outcome outcome;
    uint32_t divider;
};

// Distance from the step grid below which a typed VCO frequency counts as on it. The window shows
// frequencies with 15 significant digits: up to about 13200 MHz that is 1e-10 MHz (1e-7 kHz) at
// worst, and a value shown in the reception field comes back through the VCO field with two such
// roundings. A tenth of a hertz is far below both any meaningful entry and the finest grid (1 kHz).
inline const Extended GridToleranceKHz = OneTenThousandth;

// A typed VCO frequency (MHz) turned into a divider: the nearest multiple of the step (of twice the
// step for a halved divider) when the frequency lies within GridToleranceKHz of it, so that every
// value the window shows is taken back as the divider it came from; otherwise off the grid, with
// the quotient truncated. Throws FloatingPointError "Floating point overflow" when vcoMHz * 1000 leaves the double
// range and "Invalid floating point operation" when the quotient leaves the int64 range.
FreqEntry DividerFromVcoFrequency(double stepKHz, double vcoMHz, bool halvedDivider);

// VCO frequency (MHz) for a typed reception frequency: I * 0.001 + r, stored to double.
double VcoFromReception(int32_t intermediateKHz, double rxMHz);

// Takes an extended result to double as the FPU store would trap it:
// NaN is an invalid operation, a finite value beyond the double range an overflow.
double StoreDouble(Extended value);

}  // namespace tuning
