#pragma once

// Remote tuning as the window shows it. The service's host tunes the chip in front and sends it; the
// window adds the status bar's notice of what was asked for and where the chip was tuned (or why a
// frequency was refused), and the box rule: a box open in the window never holds a remote program up,
// but the page shows the new tuning only once no box is open, so that a box keeps what it is about in
// the fields until it closes.

#include "service/rig_host.h"

class ChipPage;
class TMainForm;

class WindowRig final : public RigHost {
    Q_OBJECT

public:
    explicit WindowRig(TMainForm& window);

    void Tuned(ChipDriver& chip, double askedHz) override;
    void Refused(ChipDriver& chip, double askedHz, const tuning::EntryOutcome& outcome) override;
    void RefusedWhileBusy(double askedHz) override;

protected:
    // A page's sends show in the status bar as its own do.
    ChipActivity& ActivityOf(ChipDriver& chip) override;

private:
    ChipPage* PageOf(ChipDriver& chip);
    void ShowPending();

    TMainForm& window_;
    ChipPage* toShow_ = nullptr;
};
