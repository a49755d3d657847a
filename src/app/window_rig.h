#pragma once

// The window as a remote client sees it: the chip whose page is in front (the first chip while the
// settings page is), tuned through its model. An accepted frequency is shown as the page's
// recompute shows it and sent at once unless continuous sending takes it with the next tick; the
// reason of a refusal goes to the status bar and back to the client. No box ever opens for it.

#include "remote/chip_rig.h"

class ChipPage;
class TMainForm;

class WindowRig final : public remote::ChipRigHost {
public:
    explicit WindowRig(TMainForm& window) : window_(window), rig_(*this) {}

    remote::Rig& Rig() { return rig_; }

    ChipDriver& Front() override;
    std::string Unavailable() override;
    void Tuned(ChipDriver& chip) override;
    std::string RefusalText(const tuning::EntryOutcome& outcome) override;
    void Refused(double askedMHz, const std::string& reason) override;

private:
    ChipPage& FrontPage();

    TMainForm& window_;
    remote::ChipRig rig_;
    bool showPending_ = false;
};
