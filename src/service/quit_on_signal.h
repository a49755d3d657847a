#pragma once

// SIGTERM and SIGINT end the event loop as a normal end does, so that what runs at the end runs: the
// settings are written, the trace is closed whole, and without a window the lines go to their idle
// levels. The handler only writes a byte to a pipe; the event loop reads it.

#include <QObject>

class QSocketNotifier;

class QuitOnSignal : public QObject {
    Q_OBJECT

public:
    explicit QuitOnSignal(QObject* parent);
    ~QuitOnSignal() override;

    // The signal that ended the loop, or 0.
    int Received() const { return received_; }

private:
    QSocketNotifier* notifier_ = nullptr;
    int received_ = 0;
};
