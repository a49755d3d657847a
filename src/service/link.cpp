/*
 * Holds a port and its wiring, hands out SerialBus views of them, and lends itself to one borrower
 * at a time.
 */
#include "service/link.h"

#include "ports/connection.h"

Link::Link(PortIo* port, const BusLines& wiring, QObject* parent) : QObject(parent), port_(port), wiring_(wiring) {}

Link::~Link() = default;

// With no port, the installed port IO is used.
SerialBus Link::Bus() const { return SerialBus(port_ != nullptr ? *port_ : InstalledPortIo(), wiring_, timing_); }

bool Link::PortFailed() const {
    return connection_ != nullptr && connection_->GetState() != PortConnection::State::Connected;
}

std::unique_ptr<Link::Loan> Link::Lend() {
    // While a loan is out, Lend returns null.
    if (lent_) {
        return nullptr;
    }
    lent_ = true;
    emit LentChanged(true);
    return std::make_unique<Loan>(*this);
}

void Link::Return() {
    lent_ = false;
    emit LentChanged(false);
}
