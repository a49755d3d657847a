#pragma once

// Divider limits per mode, the frequencies that follow from a divider, and the divider
// that follows from a typed frequency. Sums, products and quotients are evaluated in
// 80-bit extended precision (long double); results are stored to double where noted.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

static_assert(std::numeric_limits<long double>::digits == 64, "the frequency arithmetic needs the x87 extended format");

inline constexpr int StepCount = 12;

// Step values by item index. The items are written with a comma and would not convert
// under a point separator, so the value is taken from here instead of from the item text.
inline constexpr double StepKHz[StepCount] = {100, 50, 25, 15, 12.5, 10, 9, 6.25, 5, 3.125, 3, 1};
inline constexpr std::string_view StepItemTexts[StepCount] = {"100", "50", "25",   "15",    "12,5", "10",
                                                              "9",   "6,25", "5", "3,125", "3",    "1"};

inline constexpr uint32_t XtalNominalKHz[2] = {4500, 7200};

// The extended value nearest to one thousandth (kHz -> MHz).
inline constexpr long double OneThousandth = 0.001L;

// Nominal crystal for an item of the crystal list: index 0 is 4.5 MHz, any other 7.2 MHz.
uint32_t NominalCrystalKHz(int32_t xtalIndex);

struct DividerLimits {
    uint32_t divMin;
    uint32_t divMax;
};

// Unsigned test of the mode index: below 2 gives 272..65535, anything else 4..4095.
DividerLimits LimitsForMode(int32_t modeIndex);
bool IsFminMode(int32_t modeIndex);  // index 0: the chip gets half the real division ratio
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
    int32_t xtalIndex;        // selects the nominal crystal
    bool fmin;                // mode index 0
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

// Throw FloatingPointError when a value does not fit a double (or is not a number).
TuningFrequencies ComputeTuningFrequencies(const TuningInputs& inputs);
TuningDisplay ComputeTuningDisplay(const TuningInputs& inputs);

struct FreqEntry {
    enum class Outcome {
        Accepted,  // divider is the one to range-check (already halved in FMIN)
        OffGrid,   // the frequency is no whole multiple of the step
        OddFmin,   // FMIN needs an even multiple
    };
    Outcome outcome;
    uint32_t divider;
};

// A typed VCO frequency (MHz) turned into a divider, exactly: no tolerance on the grid.
// Throws FloatingPointError "Floating point overflow" when vcoMHz * 1000 leaves the double
// range and "Invalid floating point operation" when the quotient leaves the int64 range.
FreqEntry DividerFromVcoFrequency(double stepKHz, double vcoMHz, bool fmin);

// VCO frequency (MHz) for a typed reception frequency: I * 0.001 + r, stored to double.
double VcoFromReception(int32_t intermediateKHz, double rxMHz);

// Takes an extended result to double as the FPU store would trap it:
// NaN is an invalid operation, a finite value beyond the double range an overflow.
double StoreDouble(long double value);
