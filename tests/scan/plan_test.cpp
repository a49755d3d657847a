// Which points a scan tunes, when it refuses, and when each point's transfers go out.
#include <gtest/gtest.h>

#include <variant>

#include "lc72131/synthesizer.h"
#include "scan/plan.h"

namespace {

using namespace scan;
using lc72131::GateTime;

constexpr tuning::RangeKHz FminInput{10000, 160000};

Request Asked(long double from, long double to, long double step) {
    Request request;
    request.fromKHz = from;
    request.toKHz = to;
    request.stepKHz = step;
    return request;
}

TEST(ScanPlan, PointsRunFromToByTheStepOnTheFieldsAxis) {
    lc72131::Synthesizer page;  // FMIN, 12.5 kHz step: a 25 kHz grid on the VCO
    const auto vco = std::get<Plan>(MakePlan(Asked(98000, 98100, 25), page.tuner, FminInput));
    ASSERT_EQ(vco.points.size(), 5u);
    EXPECT_EQ(vco.axis, Axis::Vco);
    EXPECT_EQ(vco.points.front().fieldKHz, 98000);
    EXPECT_EQ(vco.points.front().divider, 3920u);  // 98000 / 25
    EXPECT_EQ(vco.points.back().fieldKHz, 98100);
    EXPECT_EQ(vco.nominalIfKHz, 10700);

    // With the IF option on the axis is the reception frequency: VCO less the IF.
    page.tuner.SetUseIf(true);
    const auto reception = std::get<Plan>(MakePlan(Asked(88000, 88100, 50), page.tuner, FminInput));
    ASSERT_EQ(reception.points.size(), 3u);
    EXPECT_EQ(reception.axis, Axis::Reception);
    EXPECT_EQ(reception.points[1].fieldKHz, 88050);
    EXPECT_EQ(reception.points[1].divider, (88050u + 10700u) / 25u);

    // From and to between grid points: the grid points inside.
    const auto inside = std::get<Plan>(MakePlan(Asked(88010, 88090, 25), page.tuner, FminInput));
    ASSERT_EQ(inside.points.size(), 3u);
    EXPECT_EQ(inside.points.front().fieldKHz, 88025);
}

TEST(ScanPlan, ARequestThatMakesNoScanSaysWhy) {
    lc72131::Synthesizer page;
    const auto refusal = [&page](const Request& request) {
        const auto result = MakePlan(request, page.tuner, FminInput);
        return std::holds_alternative<Refused>(result) ? std::get<Refused>(result).refusal : Refusal{-1};
    };
    EXPECT_EQ(refusal(Asked(98100, 98000, 25)), Refusal::Reversed);
    EXPECT_EQ(refusal(Asked(98001, 98024, 25)), Refusal::NoPoints);  // no grid point between
    EXPECT_EQ(refusal(Asked(98000, 98100, 30)), Refusal::StepOffGrid);
    EXPECT_EQ(refusal(Asked(98000, 98100, 12.5)), Refusal::StepOffGrid);  // finer than the grid
    EXPECT_EQ(refusal(Asked(98000, 98100, 0)), Refusal::BadStep);
    EXPECT_EQ(refusal(Asked(98000, 98100, -25)), Refusal::BadStep);  // a multiple of the grid, but backwards
    EXPECT_EQ(refusal(Asked(9000, 98100, 25)), Refusal::OutOfRange);
    EXPECT_EQ(refusal(Asked(98000, 170000, 25)), Refusal::OutOfRange);
    Request window = Asked(98000, 98100, 25);
    window.windowKHz = 0;
    EXPECT_EQ(refusal(window), Refusal::BadWindow);

    // No LC72131 grid has more than 75,001 points; a tuner with a wider divider shows the limit.
    tuning::Tuner wide(1000, {1, 1000000}, 1.0, false, 10700);
    const auto many = MakePlan(Asked(1, 100001, 1), wide, {0, 1e6});
    ASSERT_TRUE(std::holds_alternative<Refused>(many));
    EXPECT_EQ(std::get<Refused>(many).refusal, Refusal::TooManyPoints);
    EXPECT_EQ(std::get<Refused>(many).points, 100001u);
    EXPECT_EQ(std::get<Plan>(MakePlan(Asked(1, 100000, 1), wide, {0, 1e6})).points.size(), MaxPoints);

    page.SetMode(lc72131::Mode::AmHigh);
    page.SetStep(lc72131::Step::k1);
    page.tuner.intermediateKHz.reset();
    page.tuner.SetUseIf(false);
    EXPECT_EQ(std::get<Refused>(MakePlan(Asked(2000, 3000, 1), page.tuner, {2000, 40000})).refusal,
              Refusal::NoIntermediate);
}

TEST(ScanPlan, TheCountStartsSoThatTheGateOpensAfterTheSettleTime) {
    // The 32 ms gate opens 2 to 3 ms after the start: a 10 ms settle starts it 8 ms after tuning,
    // and the status is read when the latest gate has closed, 3 + 32 ms after the start.
    const PointTiming t = TimingOf(std::chrono::milliseconds(10), GateTime::Ms32);
    EXPECT_EQ(t.startAfterTune, std::chrono::milliseconds(8));
    EXPECT_EQ(t.readAfterStart, std::chrono::milliseconds(35));
    // A settle shorter than the earliest wait starts the count at once.
    EXPECT_EQ(TimingOf(std::chrono::milliseconds(0), GateTime::Ms4).startAfterTune, std::chrono::milliseconds(0));
    EXPECT_EQ(TimingOf(std::chrono::milliseconds(0), GateTime::Ms4).readAfterStart, std::chrono::milliseconds(6));
}

}  // namespace
