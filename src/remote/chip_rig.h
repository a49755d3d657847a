#pragma once

// The rig a remote client tunes: the chip whose page is in front, through its model. The frequency is
// that of the page's field (the reception frequency with the IF option on, the VCO otherwise); a
// frequency asked for goes to the nearest one the chip can tune, within its input range and the
// divider's limits and above 0 Hz, as a radio rounds to its tuning step. DCD is the chip's word that a
// station is heard (the LC72131's lock and IF count, see StationHeard). The host (the window, or a run without one)
// says which chip is in front, puts the frames out and shows what happened.

#include "operation/chip_driver.h"
#include "remote/rigctl_protocol.h"
#include "tuning/tuner.h"

namespace remote {

class ChipRigHost {
public:
    virtual ~ChipRigHost() = default;
    virtual ChipDriver& Front() = 0;
    // The model has been tuned to what `askedHz` rounded to: show it, and send it unless the next
    // tick does.
    virtual void Tuned(ChipDriver& chip, double askedHz) = 0;
    // A frequency was refused (out of band, or the IF is no number): show why.
    virtual void Refused(ChipDriver& chip, double askedHz, const tuning::EntryOutcome& outcome) = 0;
    // Whether another job has the port (a band scan): frequencies are refused meanwhile.
    virtual bool Busy() const { return false; }
    virtual void RefusedWhileBusy(double /*askedHz*/) {}
};

class ChipRig final : public Rig {
public:
    explicit ChipRig(ChipRigHost& host) : host_(host) {}

    std::optional<int64_t> FrequencyHz() override;
    bool SetFrequencyHz(double hz) override;
    std::optional<Range> CurrentRange() override;
    std::optional<Signal> LastSignal() override;
    bool StationHeard() override;

private:
    ChipRigHost& host_;
};

}  // namespace remote
