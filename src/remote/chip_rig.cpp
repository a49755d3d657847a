#include "remote/chip_rig.h"

#include <cmath>

#include "tuning/number_text.h"

namespace remote {

namespace {

int64_t KHzToHz(long double kHz) { return std::llround(kHz * 1000.0L); }

}  // namespace

std::optional<int64_t> ChipRig::FrequencyHz() {
    const tuning::Tuner& tuner = host_.Front().Tuning();
    const int64_t vcoHz = KHzToHz(tuner.VcoKHz());
    if (!tuner.useIf) {
        return vcoHz;
    }
    if (!tuner.intermediateKHz) {
        return std::nullopt;
    }
    return vcoHz - int64_t{*tuner.intermediateKHz} * 1000;
}

Rig::Range ChipRig::CurrentRange() {
    ChipDriver& chip = host_.Front();
    const tuning::Tuner& tuner = chip.Tuning();
    const InputRangeKHz range = chip.VcoRange();
    const int64_t intermediateHz = tuner.useIf ? int64_t{tuner.intermediateKHz.value_or(0)} * 1000 : 0;
    return {KHzToHz(range.low) - intermediateHz, KHzToHz(range.high) - intermediateHz,
            KHzToHz(static_cast<long double>(tuner.stepKHz) * (tuner.halvedDivider ? 2 : 1))};
}

// The frequency in megahertz as a user would type it into the page's field in front.
std::optional<std::string> ChipRig::SetFrequencyHz(double hz) {
    const double askedMHz = hz / 1e6;
    if (std::string busy = host_.Unavailable(); !busy.empty()) {
        host_.Refused(askedMHz, busy);
        return busy;
    }
    ChipDriver& chip = host_.Front();
    tuning::Tuner& tuner = chip.Tuning();
    const std::optional<double> typed = AsShown(askedMHz);
    const tuning::EntryOutcome outcome = tuner.useIf ? tuner.EnterReceptionMHz(typed) : tuner.EnterVcoMHz(typed);
    if (!outcome.Accepted()) {
        const std::string reason = host_.RefusalText(outcome);
        host_.Refused(askedMHz, reason);
        return reason;
    }
    host_.Tuned(chip);
    return std::nullopt;
}

}  // namespace remote
