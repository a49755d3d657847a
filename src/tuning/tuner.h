#pragma once

// What a synthesizer page tunes, and the rules of its three entries, the same for every chip: the
// divider and its limits, the step grid, the intermediate frequency and which field the user types
// in. Numbers in, a typed outcome out; a view turns texts into numbers and reasons into messages.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tuning/tuning.h"

namespace tuning {

// Why an entry was refused.
enum class Refusal : uint8_t {
    None,            // accepted
    NotANumber,      // the text is no number
    OffGrid,         // no whole multiple of the step
    OddFmin,         // a halved divider needs an even multiple of the step
    OutOfRange,      // the divider lies outside the limits
    OutOfBand,       // a remote program asked for a frequency beyond what the page can tune
    Overflow,        // the arithmetic left its range; arithmeticError says how
    NoIntermediate,  // a reception frequency while the intermediate frequency is no number
};

struct EntryOutcome {
    Refusal refusal = Refusal::None;
    // Accepted: the new divider. OutOfRange: the divider refused. OffGrid, OddFmin: the quotient.
    uint32_t divider = 0;
    // A reception entry: the VCO frequency it came to (MHz), before the VCO field rounds it.
    std::optional<double> vcoMHz;
    std::string arithmeticError;  // Overflow: "Floating point overflow" or "Invalid floating point operation"

    bool Accepted() const { return refusal == Refusal::None; }
    // Whether the entry got as far as a divider to range-check (accepted or out of range).
    bool ReachedDivider() const { return refusal == Refusal::None || refusal == Refusal::OutOfRange; }
};

// The field the user types the tuning into, and its name in the settings file.
enum class InputMode : uint8_t { Divider, Vco, Reception };
struct InputModeItem {
    std::string_view key;
};
inline constexpr std::array<InputModeItem, 3> InputModes = {{{.key = "divider"}, {.key = "vco"}, {.key = "reception"}}};

// A span of frequencies in kHz.
struct RangeKHz {
    long double low;
    long double high;
};

class Tuner {
public:
    Tuner(uint32_t startDivider, DividerLimits startLimits, double startStepKHz, bool halved, int32_t startIfKHz);

    uint32_t divider;           // as entered and sent; the chip gets half the ratio when halved
    DividerLimits limits;       // where the divider may lie
    double stepKHz;             // the reference step
    bool halvedDivider;         // the VCO runs at 2 x N x S (the LC72131's FMIN)
    std::optional<int32_t> intermediateKHz;  // signed; empty while its field holds no number
    bool useIf = false;         // the reception frequency is shown and can be typed
    InputMode inputMode = InputMode::Divider;

    // New limits clamp the divider without a word: raised to the lower one first, then lowered.
    void SetLimits(DividerLimits newLimits);
    // The IF option. Switched either way, reception entry falls back to VCO entry, not to the divider.
    void SetUseIf(bool on);
    // Reception entry only while the IF option is on; false when refused.
    bool SetInputMode(InputMode mode);

    // The three entries. A refused entry changes nothing.
    EntryOutcome EnterDivider(uint32_t candidate);
    EntryOutcome EnterVcoMHz(std::optional<double> mhz);
    // Through the VCO frequency it gives (I x 0.001 + r), taken as the VCO field would show it.
    EntryOutcome EnterReceptionMHz(std::optional<double> mhz);

    // One arrow click: +1 or -1, kept only within the limits.
    void Spin(int32_t tag);

    // What a remote program tunes: the frequency of the page's field (the reception frequency with
    // the IF option on, the VCO frequency otherwise), on the grid and within both the limits and
    // the chip's own input range for the VCO, and above 0 Hz. Empty when no divider lies in that
    // range, or the IF field holds no number while the IF option is on.
    std::optional<RangeKHz> RemoteRange(RangeKHz vcoInput) const;
    // Tunes the nearest frequency of that range; a frequency beyond it (by more than half a hertz)
    // is refused as out of band and changes nothing.
    EntryOutcome TuneNearestKHz(long double fieldKHz, RangeKHz vcoInput);
    // The grid the field moves on: the step, twice that for a halved divider.
    long double GridKHz() const { return static_cast<long double>(stepKHz) * (halvedDivider ? 2 : 1); }
    // What the page's field shows, in kHz; empty while the IF is no number and the option is on.
    std::optional<long double> FieldKHz() const;

    // N x S, twice that for a halved divider, exact.
    long double VcoKHz() const;
    // The recompute's basis with the crystal as given (`crystalKHz` of a nominal `nominalKHz`).
    // Needs the intermediate frequency; throws FloatingPointError where a value leaves the double range.
    TuningBasis Basis(double crystalKHz, uint32_t nominalKHz) const;
};

}  // namespace tuning
