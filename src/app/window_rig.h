#pragma once

// The window as a remote client sees it: the frequency of the page in front (the LM7001 page when it
// is in front, the LC72131 otherwise) that the user would type there - the reception frequency while
// that page's IF option is on, the VCO frequency otherwise. A frequency set from afar takes the path
// of a typed entry, with its checks, but never opens a box: the reason of a refusal goes to the
// status bar and back to the client.

#include "remote/rigctl_protocol.h"

class TMainForm;

class WindowRig : public remote::Rig {
public:
    explicit WindowRig(TMainForm& window) : window_(window) {}

    std::optional<int64_t> FrequencyHz() override;
    std::optional<std::string> SetFrequencyHz(double hz) override;
    Range CurrentRange() override;

private:
    bool Lm7001InFront() const;
    TMainForm& window_;
};
