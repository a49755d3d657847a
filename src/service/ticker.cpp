/*
 * Runs the caller's work on a precise 100 ms timer, through the guard when one is set, and skips
 * the work while the link is lent.
 */
#include "service/ticker.h"

#include "service/link.h"

Ticker::Ticker(Link& link, Work work, QObject* parent)
    : QObject(parent), link_(link), work_(std::move(work)), timer_(this) {
    timer_.setInterval(IntervalMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (guard_) {
            guard_([this] { Tick(); });
        } else {
            Tick();
        }
    });
}

void Ticker::Tick() {
    timer_.stop();
    if (!link_.Lent()) {
        work_();
    }
    timer_.start();
}
