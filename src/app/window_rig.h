#pragma once

// The window as a remote client sees it: the chip whose page is in front (the first chip while the
// settings page is), tuned through its model. A box open in the window never holds a remote program
// up: its frequency goes to the model at once, the chip gets the latest frequency with at most one
// send per turn of the event loop (none while continuous sending takes it with the next tick), and
// the page shows the new tuning once no box is open. The status bar says what was asked for and
// where the chip was tuned, or why a frequency was refused.

#include <QObject>
#include <QPointer>

#include "remote/chip_rig.h"

class ChipPage;
class TMainForm;

class WindowRig final : public QObject, public remote::ChipRigHost {
    Q_OBJECT

public:
    explicit WindowRig(TMainForm& window);

    remote::Rig& Rig() { return rig_; }

    ChipDriver& Front() override;
    void Tuned(ChipDriver& chip, double askedHz) override;
    void Refused(ChipDriver& chip, double askedHz, const tuning::EntryOutcome& outcome) override;
    bool Busy() const override;
    void RefusedWhileBusy(double askedHz) override;

private:
    ChipPage& FrontPage();
    ChipPage* PageOf(ChipDriver& chip);
    void SendPending();
    void ShowPending();

    TMainForm& window_;
    remote::ChipRig rig_;
    ChipPage* toSend_ = nullptr;
    ChipPage* toShow_ = nullptr;
};
