#include "service/scan_run.h"

#include <utility>


ScanRun::ScanRun(lc72131::Driver& driver, Link& link, scan::Plan plan, QObject* parent)
    : QObject(parent),
      driver_(driver),
      link_(link),
      plan_(std::move(plan)),
      timing_(scan::TimingOf(plan_.request.settle, plan_.request.gate)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ScanRun::Step);
    points_.reserve(plan_.points.size());
}

ScanRun::~ScanRun() {
    if (state_ == State::Running || state_ == State::Paused) {
        timer_.stop();
        if (!PortFailed()) {
            PutTheChipBack();  // no one listens any more: only the chip goes back
        }
    }
}

void ScanRun::Start() {
    loan_ = link_.Lend();
    if (!loan_) {
        state_ = State::Cancelled;
        emit Ended(state_);
        return;
    }
    scanning_.emplace(driver_);
    lc72131::Synthesizer& model = scanning_->Model();
    model.gateTime = plan_.request.gate;
    // With detection off the chip reports lock everywhere; the scan asks it to detect.
    if (model.unlockWidth == lc72131::UnlockWidth::Off) {
        model.unlockWidth = lc72131::UnlockWidth::Ms0_55;
    }
    clock_.start();
    Resume();
}

void ScanRun::Pause() {
    if (state_ != State::Running) {
        return;
    }
    timer_.stop();
    runningUs_ += clock_.nsecsElapsed() / 1000 - resumedAt_;
    state_ = State::Paused;
}

// A paused point is measured again from its tuning: its settle and gate times start afresh.
void ScanRun::Resume() {
    if (state_ != State::Paused || !scanning_) {
        return;
    }
    state_ = State::Running;
    resumedAt_ = clock_.nsecsElapsed() / 1000;
    After(std::chrono::microseconds(0), Next::Tune);
}

void ScanRun::Cancel() {
    if (state_ == State::Running || state_ == State::Paused) {
        End(State::Cancelled);
    }
}

double ScanRun::MillisecondsPerPoint() const {
    if (points_.empty()) {
        return static_cast<double>((timing_.startAfterTune + timing_.readAfterStart).count()) / 1000.0;
    }
    const qint64 running = runningUs_ + (state_ == State::Running ? clock_.nsecsElapsed() / 1000 - resumedAt_ : 0);
    return static_cast<double>(running) / 1000.0 / static_cast<double>(points_.size());
}

// The timer fires on the millisecond before the step is due; the last fraction is waited here, so
// that no count is read before its gate has closed.
void ScanRun::Step() {
    while (clock_.nsecsElapsed() / 1000 < due_) {
    }
    switch (next_) {
        case Next::Tune: Tune(); break;
        case Next::StartCount: StartCount(); break;
        case Next::Read: Read(); break;
    }
}

void ScanRun::After(std::chrono::microseconds wait, Next next) {
    next_ = next;
    due_ = clock_.nsecsElapsed() / 1000 + wait.count();
    timer_.start(static_cast<int>(wait.count() / 1000));
}

bool ScanRun::PortFailed() const { return link_.PortFailed(); }

void ScanRun::Tune() {
    if (points_.size() == plan_.points.size()) {
        End(State::Finished);
        return;
    }
    scanning_->Model().tuner.divider = plan_.points[points_.size()].divider;
    SerialBus bus = loan_->Bus();
    scanning_->SendControlData(bus, 0, quiet_);
    if (PortFailed()) {
        End(State::PortLost);
        return;
    }
    After(timing_.startAfterTune, Next::StartCount);
}

void ScanRun::StartCount() {
    SerialBus bus = loan_->Bus();
    scanning_->SendControlData(bus, 1, quiet_);
    if (PortFailed()) {
        End(State::PortLost);
        return;
    }
    After(timing_.readAfterStart, Next::Read);
}

void ScanRun::Read() {
    SerialBus bus = loan_->Bus();
    scanning_->ReadStatusData(bus, quiet_);
    if (PortFailed()) {  // what came back is the absent port's ones, not the chip's answer
        End(State::PortLost);
        return;
    }
    const scan::Point& point = plan_.points[points_.size()];
    const lc72131::StatusFrame& status = scanning_->Model().status;
    points_.push_back(scan::Measure(point.fieldKHz, point.divider, status.pllLock, status.ifCount,
                                    lc72131::Of(lc72131::GateTimes, plan_.request.gate).ms, plan_.nominalIfKHz));
    emit PointMeasured(static_cast<int>(points_.size()) - 1);
    if (state_ == State::Running) {
        Tune();
    }
}

void ScanRun::End(State state) {
    timer_.stop();
    if (state_ == State::Running) {
        runningUs_ += clock_.nsecsElapsed() / 1000 - resumedAt_;
    }
    if (state != State::PortLost) {
        PutTheChipBack();
    }
    loan_.reset();
    state_ = state;
    emit Ended(state);
}

// The frames the chip last had from the page, word for word (the counter start bit too). A chip the
// page never sent anything to gets the page's frames: what it shows is all there is to go back to.
void ScanRun::PutTheChipBack() {
    if (!scanning_) {
        return;  // never started: the chip was not touched
    }
    SerialBus bus = loan_->Bus();
    if (!driver_.ResendLastFrames(bus, quiet_)) {
        driver_.SendControlData(bus, 0, quiet_);
    }
}
