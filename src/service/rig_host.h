#pragma once

// The one host of remote tuning, with a window or without one: radio programs tune the chip in front
// through its model. What was asked goes to the model at once; the chip is sent the latest tuning
// with at most one send per turn of the event loop, however many frequencies came in it, and none
// while continuous sending takes it with the next tick. While the port is lent (a band scan)
// frequencies are refused, and one taken just before the loan goes out once the port is back.
// A window adds what it shows through the virtual hooks.

#include <QObject>

#include "operation/chip_driver.h"
#include "remote/chip_rig.h"

class Link;
class Station;

class RigHost : public QObject, public remote::ChipRigHost {
    Q_OBJECT

public:
    RigHost(Station& station, Link& link, QObject* parent = nullptr);

    remote::Rig& Rig() { return rig_; }

    ChipDriver& Front() override;
    void Tuned(ChipDriver& chip, double askedHz) override;
    void Refused(ChipDriver& /*chip*/, double /*askedHz*/, const tuning::EntryOutcome& /*outcome*/) override {}
    bool Busy() const override;

protected:
    // What the chip's sends show while they happen; nothing by default.
    virtual ChipActivity& ActivityOf(ChipDriver& chip);

private:
    void SendPending();

    Station& station_;
    Link& link_;
    remote::ChipRig rig_;
    ChipDriver* toSend_ = nullptr;
    ChipActivity quiet_;
};
