#pragma once

// The port's one owner: the port a run talks to, the wiring of the settings page, the bus timing and
// the connection that knows when the device failed. Every transfer takes Bus(). A job that needs the
// port to itself (the band scan) holds a Loan; meanwhile the 100 ms cycle and remote tuning stand
// aside, and whoever shows the program hears of it through LentChanged.

#include <QObject>
#include <memory>

#include "bus/lpt_port.h"
#include "bus/serial_bus.h"

class PortConnection;

class Link : public QObject {
    Q_OBJECT

public:
    // `port` is what the bus drives, and must outlive the link; without one, each transfer takes the
    // port installed at that moment (InstalledPortIo). `wiring` is the settings page's, read anew for
    // every transfer.
    Link(PortIo* port, const BusLines& wiring, QObject* parent = nullptr);
    ~Link() override;

    // One transfer's bus: the port, the wiring and the timing as they are now.
    SerialBus Bus() const;

    // One bus delay is 70000 loop iterations unless the user asks for microseconds (--bus-delay-us).
    void SetTiming(BusTiming timing) { timing_ = timing; }
    const BusTiming& Timing() const { return timing_; }

    // The port's connection, which knows when the device failed; none on a bare port (tests).
    void SetConnection(const PortConnection* connection) { connection_ = connection; }
    const PortConnection* Connection() const { return connection_; }
    // Whether the device failed (or never was there) since the connection was set.
    bool PortFailed() const;

    // The port lent to one job; the loan ends when the Loan goes.
    class Loan {
    public:
        explicit Loan(Link& link) : link_(link) {}
        ~Loan() { link_.Return(); }
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;
        SerialBus Bus() const { return link_.Bus(); }

    private:
        Link& link_;
    };
    // Null while the port is lent already.
    std::unique_ptr<Loan> Lend();
    bool Lent() const { return lent_; }

signals:
    void LentChanged(bool lent);

private:
    void Return();

    PortIo* port_;
    const BusLines& wiring_;
    BusTiming timing_;
    const PortConnection* connection_ = nullptr;
    bool lent_ = false;
};
