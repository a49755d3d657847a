#include "service/rig_host.h"

#include <QTimer>
#include <utility>

#include "operation/station.h"
#include "service/link.h"

RigHost::RigHost(Station& station, Link& link, QObject* parent)
    : QObject(parent), station_(station), link_(link), rig_(*this) {
    // A tuning taken just before a band scan began goes out once the scan has given the port back.
    connect(&link_, &Link::LentChanged, this, [this](bool lent) {
        if (!lent && toSend_ != nullptr) {
            QTimer::singleShot(0, this, &RigHost::SendPending);
        }
    });
}

ChipDriver& RigHost::Front() { return station_.Front(); }

bool RigHost::Busy() const { return link_.Lent(); }

ChipActivity& RigHost::ActivityOf(ChipDriver& /*chip*/) { return quiet_; }

// Continuous sending takes the new tuning with its next tick; otherwise it goes out once this turn of
// the event loop is over.
void RigHost::Tuned(ChipDriver& chip, double /*askedHz*/) {
    if (chip.SendsOnTick()) {
        return;
    }
    if (toSend_ == nullptr) {
        QTimer::singleShot(0, this, &RigHost::SendPending);
    }
    toSend_ = &chip;
}

void RigHost::SendPending() {
    if (toSend_ == nullptr || link_.Lent()) {
        return;  // the loan's end sends it
    }
    ChipDriver* chip = std::exchange(toSend_, nullptr);
    if (!chip->SendsOnTick()) {
        SerialBus bus = link_.Bus();
        chip->Send(bus, ActivityOf(*chip));
    }
}
