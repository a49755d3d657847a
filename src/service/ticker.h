#pragma once

// The 100 ms cycle: one tick's work on the chip in front, then a fresh interval, so that the next tick
// comes 100 ms after this one's work however long it took. While the port is lent (a band scan) the
// ticks do nothing. The work is the caller's: a window shows it, a run without one does not.

#include <QObject>
#include <QTimer>
#include <functional>

class Link;

class Ticker : public QObject {
    Q_OBJECT

public:
    static constexpr int IntervalMs = 100;
    using Work = std::function<void()>;
    // Runs a tick where its errors are handled (the window's error box); by default, as it is.
    using Guard = std::function<void(const std::function<void()>&)>;

    Ticker(Link& link, Work work, QObject* parent = nullptr);

    void SetGuard(Guard guard) { guard_ = std::move(guard); }
    // The timer the cycle runs on; a precise one, since a coarse timer may fire up to 5 % early.
    QTimer* Timer() { return &timer_; }
    void Start() { timer_.start(); }
    void Stop() { timer_.stop(); }

    // One tick, as the timer runs it: the timer stops for the work and starts afresh after it. Work
    // that fails leaves the timer stopped, as a handler that fails ends where it failed.
    void Tick();

private:
    Link& link_;
    Work work_;
    Guard guard_;
    QTimer timer_;
};
