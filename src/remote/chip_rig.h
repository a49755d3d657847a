#pragma once

// The rig a remote client tunes: the chip whose page is in front, through its model. A frequency
// from afar goes through the same rules as one typed on the page, as a number; a refusal comes
// back as its reason. The host (the window, or a run without one) says which chip is in front,
// puts the chip's frames out and shows what happened.

#include <string>

#include "operation/chip_driver.h"
#include "remote/rigctl_protocol.h"
#include "tuning/tuner.h"

namespace remote {

class ChipRigHost {
public:
    virtual ~ChipRigHost() = default;
    virtual ChipDriver& Front() = 0;
    // Why the host cannot take a frequency now; empty when it can.
    virtual std::string Unavailable() { return {}; }
    // The model's tuning has changed: show it, and send it unless the next tick does.
    virtual void Tuned(ChipDriver& chip) = 0;
    // The words for a refused entry, in the host's own language.
    virtual std::string RefusalText(const tuning::EntryOutcome& outcome) = 0;
    // A frequency was refused: the host shows the reason with what was asked.
    virtual void Refused(double askedMHz, const std::string& reason) = 0;
};

class ChipRig final : public Rig {
public:
    explicit ChipRig(ChipRigHost& host) : host_(host) {}

    std::optional<int64_t> FrequencyHz() override;
    std::optional<std::string> SetFrequencyHz(double hz) override;
    Range CurrentRange() override;

private:
    ChipRigHost& host_;
};

}  // namespace remote
