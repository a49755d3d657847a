#pragma once

// The signals a run takes from the system. SIGTERM, SIGINT and SIGQUIT end the event loop as a normal
// end does, so that what runs at the end runs: the settings are written, a band scan gives the chip
// its frames back, the trace is closed whole, and without a window the lines go to their idle levels.
// SIGHUP re-reads the settings file when the run has one (a service manager's reload), and otherwise
// ends the run too (the terminal that started it was closed). The handler only writes a byte to a
// pipe; the event loop reads it.

#include <QObject>
#include <functional>

class QSocketNotifier;

class RunSignals : public QObject {
    Q_OBJECT

public:
    explicit RunSignals(QObject* parent);
    ~RunSignals() override;

    // What SIGHUP does instead of ending the run.
    void OnReload(std::function<void()> reload) { reload_ = std::move(reload); }

    // The last signal that came, or 0.
    int Received() const { return received_; }

private:
    QSocketNotifier* notifier_ = nullptr;
    std::function<void()> reload_;
    int received_ = 0;
};
