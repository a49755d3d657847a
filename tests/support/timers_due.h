#pragma once

// For a test that checks that something did not happen: the event loop turned until every timer
// due within `interval` from now has fired. A precise timer started now for a little longer fires
// after all of them (the event loop fires timers in the order they are due), however long a busy
// machine makes that take.

#include <QTest>
#include <QTimer>
#include <chrono>

inline bool TimersDueWithin(std::chrono::milliseconds interval) {
    using namespace std::chrono_literals;
    QTimer after;
    after.setSingleShot(true);
    after.setTimerType(Qt::PreciseTimer);
    // A coarse timer may be put off by up to 5 % of its interval.
    after.setInterval(interval + interval / 20 + 10ms);
    bool fired = false;
    QObject::connect(&after, &QTimer::timeout, [&fired] { fired = true; });
    after.start();
    return QTest::qWaitFor([&fired] { return fired; }, static_cast<int>((interval + 120s).count()));
}
