/*
 * Adapts the tuning model of the chip in front to the Rig interface the remote protocol calls.
 * Each call asks the host for the front chip afresh, so answers follow whichever page is in front.
 * The model works in kHz and the protocol in Hz, converted with rounding by KHzToHz.
 * SetFrequencyHz checks Busy first, then lets the tuner pick the nearest tunable frequency and
 * tells the host whether it was accepted.
 */
#include "remote/chip_rig.h"

#include <cmath>

namespace remote {

namespace {

// Rounds to whole Hz, halves away from zero: 100.0005 kHz gives 100000.5, then 100001 Hz.
int64_t KHzToHz(long double kHz) { return std::llround(kHz * 1000.0L); }

}  // namespace

std::optional<int64_t> ChipRig::FrequencyHz() {
    const std::optional<long double> kHz = host_.Front().Tuning().FieldKHz();
    if (!kHz) {
        return std::nullopt;
    }
    return KHzToHz(*kHz);
}

std::optional<Rig::Range> ChipRig::CurrentRange() {
    ChipDriver& chip = host_.Front();
    const tuning::Tuner& tuner = chip.Tuning();
    const std::optional<tuning::RangeKHz> range = tuner.RemoteRange(chip.VcoRange());
    if (!range) {
        return std::nullopt;
    }
    return Range{KHzToHz(range->low), KHzToHz(range->high), KHzToHz(tuner.GridKHz())};
}

std::optional<Rig::Signal> ChipRig::LastSignal() {
    const std::optional<SignalReport> report = host_.Front().LastSignal();
    if (!report) {
        return std::nullopt;
    }
    return Signal{report->locked, report->ifCount};
}

bool ChipRig::StationHeard() {
    ChipDriver& chip = host_.Front();
    const std::optional<SignalReport> report = chip.LastSignal();
    // With no report yet, no station is heard.
    return report && ::StationHeard(*report, chip.Tuning());
}

bool ChipRig::SetFrequencyHz(double hz) {
    if (host_.Busy()) {
        host_.RefusedWhileBusy(hz);
        return false;
    }
    ChipDriver& chip = host_.Front();
    const tuning::EntryOutcome outcome = chip.Tuning().TuneNearestKHz(static_cast<long double>(hz) / 1000.0L, chip.VcoRange());
    if (!outcome.Accepted()) {
        host_.Refused(chip, hz, outcome);
        return false;
    }
    host_.Tuned(chip, hz);
    return true;
}

}  // namespace remote
