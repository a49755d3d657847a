#pragma once

// A band scan on the bus: for each point of the plan it tunes the chip, waits the settle time,
// starts the IF counter, waits for the gate and reads the status frame. The waits are timers, so the
// window stays responsive. From start to end the scan holds the port's loan, so it has no other user
// meanwhile (the 100 ms cycle, "Send!" and remote tuning stand aside). The scan tunes
// a copy of the page's model, so the page, its settings and what remote programs read stay as they
// were; when the scan ends in any way, the chip gets back the frames it last had from the page.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bus/serial_bus.h"
#include "lc72131/driver.h"
#include "lc72131/synthesizer.h"
#include "scan/findings.h"
#include "scan/plan.h"

#include "service/link.h"

class ScanRun final : public QObject {
    Q_OBJECT

public:
    enum class State { Running, Paused, Finished, Cancelled, PortLost };

    // Scans with a copy of `driver` on the port of `link`, whose connection (when there is one) tells
    // a port that failed in the middle of a transfer.
    ScanRun(lc72131::Driver& driver, Link& link, scan::Plan plan, QObject* parent = nullptr);
    ~ScanRun() override;

    void Start();
    void Pause();
    void Resume();
    // Stops at once and puts the chip back as it was. A scan that could not have the port (another
    // job holds it) ends at once as Cancelled.
    void Cancel();

    State GetState() const { return state_; }
    const scan::Plan& GetPlan() const { return plan_; }
    const std::vector<scan::Measurement>& Points() const { return points_; }
    // Milliseconds per point so far, or the plan's own figure before the first.
    double MillisecondsPerPoint() const;

signals:
    void PointMeasured(int index);
    void Ended(ScanRun::State state);

private:
    enum class Next { Tune, StartCount, Read };

    void Step();
    void Tune();
    void StartCount();
    void Read();
    void After(std::chrono::microseconds wait, Next next);
    bool PortFailed() const;
    void End(State state);

    void PutTheChipBack();

    lc72131::Driver& driver_;  // the page's
    Link& link_;
    std::unique_ptr<Link::Loan> loan_;  // from Start to the end
    scan::Plan plan_;
    scan::PointTiming timing_;
    std::optional<lc72131::Driver> scanning_;  // the page's as the scan found it, tuned point by point; set on Start
    ChipActivity quiet_;                       // the scan's transfers show nothing on the page
    std::vector<scan::Measurement> points_;
    State state_ = State::Paused;
    Next next_ = Next::Tune;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 due_ = 0;  // when the next step is due, in microseconds of clock_
    qint64 runningUs_ = 0;  // time spent running (not paused)
    qint64 resumedAt_ = 0;
};
