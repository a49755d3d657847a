// The band scan's run on the bus, without a window: over the simulated band it measures every point
// of its plan while it holds the port's loan, and however it ends the chip gets back the frames the
// page last gave it, the page's model never moves and the port is given back.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <variant>

#include "lc72131/driver.h"
#include "lc72131/simulated_chip.h"
#include "ports/connection.h"
#include "scan/findings.h"
#include "scan/plan.h"
#include "service/link.h"
#include "service/scan_run.h"
#include "support/failing_port.h"
#include "support/test_data.h"

namespace {

using State = ScanRun::State;

constexpr BusTiming OneMicrosecond{0, 1};

// Stations at 88.1 and 89.3 MHz heard with a 10.7 MHz IF: the VCO finds them at 98.8 and 100.0 MHz;
// the PLL locks from 98 MHz up.
lc72131::SimulatedBand Band() {
    std::string error;
    return *lc72131::SimulatedBand::Parse("vco=98-125,stations=88.1/89.3@0.6", error);
}

// 97 to 101 MHz on the VCO in 100 kHz steps, no settle time and the 4 ms gate: 41 points.
scan::Plan PlanFor(const lc72131::Driver& driver) {
    scan::Request request;
    request.fromKHz = 97000;
    request.toKHz = 101000;
    request.stepKHz = 100;
    request.windowKHz = 20;
    request.settle = std::chrono::milliseconds(0);
    request.gate = lc72131::GateTime::Ms4;
    lc72131::Driver copy = driver;
    auto planned = scan::MakePlan(request, copy.Tuning(), copy.VcoRange());
    return std::get<scan::Plan>(std::move(planned));
}

class ScanRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        chip.SetBand(Band());
        link.SetTiming(OneMicrosecond);
        SerialBus bus = link.Bus();
        ChipActivity quiet;
        driver.Send(bus, quiet);  // the chip holds the page's frames before any scan
        in1 = chip.In1();
        in2 = chip.In2();
    }

    std::unique_ptr<ScanRun> Start() {
        auto run = std::make_unique<ScanRun>(driver, link, PlanFor(driver));
        run->Start();
        return run;
    }

    static bool WaitForEnd(const ScanRun& run) {
        return QTest::qWaitFor([&] { return run.GetState() != State::Running && run.GetState() != State::Paused; },
                               60000);
    }

    void ExpectChipAndPageAsBefore() {
        EXPECT_EQ(chip.In1(), in1);
        EXPECT_EQ(chip.In2(), in2);
        EXPECT_EQ(driver.Model().tuner.divider, 1000u) << "the page's model never moves";
        EXPECT_TRUE(chip.ProtocolErrors().empty());
        EXPECT_FALSE(link.Lent());
    }

    lc72131::SimulatedChip chip;
    lc72131::Driver driver;
    Link link{&chip, DefaultWiring};
    uint32_t in1 = 0;
    uint32_t in2 = 0;
};

TEST_F(ScanRunTest, MeasuresEveryPointWhileItHoldsThePortAndFindsTheStations) {
    std::vector<bool> lentAtEachPoint;
    auto run = std::make_unique<ScanRun>(driver, link, PlanFor(driver));
    QObject::connect(run.get(), &ScanRun::PointMeasured, [&](int) { lentAtEachPoint.push_back(link.Lent()); });
    run->Start();
    EXPECT_TRUE(link.Lent());
    EXPECT_EQ(link.Lend(), nullptr) << "one job at a time";
    ASSERT_TRUE(WaitForEnd(*run));

    EXPECT_EQ(run->GetState(), State::Finished);
    ASSERT_EQ(run->Points().size(), 41u);
    EXPECT_EQ(lentAtEachPoint, std::vector<bool>(41, true));
    const scan::Findings found = scan::Find(run->Points(), 20);
    ASSERT_EQ(found.stations.size(), 2u);
    EXPECT_EQ(found.stations[0].fieldKHz, 98800);
    EXPECT_EQ(found.stations[1].fieldKHz, 100000);
    ASSERT_EQ(found.lockRanges.size(), 1u);
    EXPECT_EQ(found.lockRanges[0].low, 98000);
    EXPECT_EQ(found.lockRanges[0].high, 101000);
    ExpectChipAndPageAsBefore();
}

// Cancelled, paused and destroyed, or finished: the chip gets back the very frames it had.
TEST_F(ScanRunTest, HoweverItEndsTheChipGetsBackItsFramesAndThePortIsGivenBack) {
    enum class End { Cancel, DestroyWhilePaused, DestroyWhileRunning };
    for (const End end : {End::Cancel, End::DestroyWhilePaused, End::DestroyWhileRunning}) {
        SCOPED_TRACE(static_cast<int>(end));
        auto run = Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return run->Points().size() >= 5; }, 30000));
        switch (end) {
            case End::Cancel:
                run->Cancel();
                EXPECT_EQ(run->GetState(), State::Cancelled);
                break;
            case End::DestroyWhilePaused:
                run->Pause();
                EXPECT_EQ(run->GetState(), State::Paused);
                EXPECT_TRUE(link.Lent()) << "a paused scan keeps the port";
                run.reset();
                break;
            case End::DestroyWhileRunning: run.reset(); break;
        }
        ExpectChipAndPageAsBefore();
    }
}

// A paused point is measured again from its tuning once the scan goes on.
TEST_F(ScanRunTest, APausedScanGoesOnWhereItStopped) {
    auto run = Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return run->Points().size() >= 3; }, 30000));
    run->Pause();
    const std::size_t paused = run->Points().size();
    run->Resume();
    ASSERT_TRUE(WaitForEnd(*run));
    EXPECT_EQ(run->GetState(), State::Finished);
    ASSERT_EQ(run->Points().size(), 41u);
    EXPECT_GE(paused, 3u);
    for (std::size_t i = 0; i < run->Points().size(); ++i) {
        EXPECT_EQ(run->Points()[i].fieldKHz, 97000 + 100 * static_cast<long double>(i)) << i;
    }
    ExpectChipAndPageAsBefore();
}

TEST_F(ScanRunTest, AScanThatCannotHaveThePortEndsAtOnceAndTouchesNothing) {
    const auto other = link.Lend();
    auto run = Start();
    EXPECT_EQ(run->GetState(), State::Cancelled);
    EXPECT_TRUE(run->Points().empty());
    EXPECT_EQ(chip.FramesReceived(), 2) << "only the page's own send";
    EXPECT_TRUE(link.Lent()) << "the other job keeps its loan";
}

// A device that fails in the middle stops the scan with the points read before it; the chip, gone,
// is sent nothing more.
TEST(ScanRunOnAFailingPort, StopsKeepingThePointsReadBeforeTheFailure) {
    lc72131::SimulatedChip chip;
    chip.SetBand(Band());
    PortConnection connection("test", std::make_unique<FailingPort>(chip, 15000));
    lc72131::Driver driver;
    Link link(&connection, DefaultWiring);
    link.SetTiming(OneMicrosecond);
    link.SetConnection(&connection);
    ScanRun run(driver, link, PlanFor(driver));
    run.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.GetState() != State::Running; }, 60000));
    EXPECT_EQ(run.GetState(), State::PortLost);
    EXPECT_GT(run.Points().size(), 0u);
    EXPECT_LT(run.Points().size(), 41u);
    for (const scan::Measurement& point : run.Points()) {
        EXPECT_NE(point.ifCount, 0xFFFFFu) << "no point holds the absent port's ones";
    }
    EXPECT_FALSE(link.Lent());
}

}  // namespace
