/*
 * Turns a scan request into the list of dividers to tune, or into a Refused that names the reason
 * and carries the grid and tunable range for its message. MakePlan checks the tuner's range, the
 * IF, the window, the step, the bounds and their order in turn. It then maps from and to onto
 * whole multiples of the grid, shifted by the IF when that option is on, and walks them by the
 * step's stride. TimingOf turns a settle time and a gate item into the delays between one point's
 * transfers.
 */
#include "scan/plan.h"

#include <cmath>

namespace scan {

namespace {

// How far a frequency typed in kHz may lie off a grid point and still be that point.
constexpr long double Slack = 1e-6L;

}  // namespace

std::variant<Plan, Refused> MakePlan(const Request& request, const tuning::Tuner& tuner, tuning::RangeKHz vcoInput) {
    const long double grid = tuner.GridKHz();
    // The tunable range depends on the chip's VCO input range; without one, the refusal carries
    // only the grid.
    const std::optional<tuning::RangeKHz> range = tuner.RemoteRange(vcoInput);
    if (!range) {
        return Refused{Refusal::NoRange, grid};
    }
    // Starts as NoPoints, so the empty case further down returns it as it stands, with grid and
    // range already filled in.
    Refused refused{Refusal::NoPoints, grid, *range};
    if (!tuner.intermediateKHz || *tuner.intermediateKHz == 0) {
        refused.refusal = Refusal::NoIntermediate;
        return refused;
    }
    // The negated comparison also refuses NaN, which fails every comparison.
    if (!(request.windowKHz > 0) || !std::isfinite(request.windowKHz)) {
        refused.refusal = Refusal::BadWindow;
        return refused;
    }
    if (!(request.stepKHz > 0) || !std::isfinite(request.stepKHz)) {
        refused.refusal = Refusal::BadStep;
        return refused;
    }
    const long double stride = request.stepKHz / grid;
    // Example: a step of 50 kHz on a 12.5 kHz grid is a stride of 4 and passes; 30 kHz gives 2.4
    // and is refused, as is a step so small that its stride rounds to 0.
    if (!std::isfinite(stride) || std::fabs(stride - std::round(stride)) > Slack || std::round(stride) < 1) {
        refused.refusal = Refusal::StepOffGrid;
        return refused;
    }
    if (!std::isfinite(request.fromKHz) || !std::isfinite(request.toKHz) || request.fromKHz < range->low - Slack ||
        request.toKHz > range->high + Slack || request.fromKHz > range->high + Slack || request.toKHz < range->low - Slack) {
        refused.refusal = Refusal::OutOfRange;
        return refused;
    }
    // The field is N x grid, less the IF with its option on.
    const long double shift = tuner.useIf ? static_cast<long double>(*tuner.intermediateKHz) : 0.0L;
    // Example: from 88000 kHz, shift 10700, grid 50 gives 98700 / 50 = 1974. Slack keeps a
    // quotient a hair above 1974 from ceiling to 1975.
    const long double first = std::ceil((request.fromKHz + shift) / grid - Slack);
    const long double last = std::floor((request.toKHz + shift) / grid + Slack);
    if (request.fromKHz > request.toKHz) {
        refused.refusal = Refusal::Reversed;
        return refused;
    }
    if (first > last) {
        return refused;
    }
    const auto step = static_cast<uint64_t>(std::llround(stride));
    // A last divider off the stride is dropped: first 1974, last 1979, step 2 gives 5 / 2 + 1 = 3
    // points, 1974, 1976 and 1978.
    const uint64_t count = static_cast<uint64_t>(last - first) / step + 1;
    if (count > MaxPoints) {
        refused.refusal = Refusal::TooManyPoints;
        refused.points = static_cast<std::size_t>(count);
        return refused;
    }
    Plan plan;
    plan.request = request;
    plan.gridKHz = grid;
    plan.range = *range;
    // The IF may be stored negative; the plan keeps its magnitude.
    plan.nominalIfKHz = std::abs(*tuner.intermediateKHz);
    plan.shiftKHz = shift;
    plan.axis = tuner.useIf ? Axis::Reception : Axis::Vco;
    plan.points.reserve(static_cast<std::size_t>(count));
    const auto firstN = static_cast<uint64_t>(first);
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t n = firstN + i * step;
        // The field undoes the shift: divider 1974 on a 50 kHz grid with shift 10700 gives 98700 -
        // 10700 = 88000 kHz.
        plan.points.push_back({static_cast<long double>(n) * grid - shift, static_cast<uint32_t>(n)});
    }
    return plan;
}

PointTiming TimingOf(std::chrono::milliseconds settle, lc72131::GateTime gate) {
    const lc72131::GateTimeItem& item = lc72131::Of(lc72131::GateTimes, gate);
    const std::chrono::microseconds settleUs = settle;
    const std::chrono::microseconds earliest = item.earliestCount;
    // The count starts after the settle time less the earliest gate opening, or at once if the
    // settle is shorter. Example: a 10 ms settle and an earliest opening of 2 ms start it 8 ms
    // after tuning.
    return {settleUs > earliest ? settleUs - earliest : std::chrono::microseconds(0),
            std::chrono::microseconds(item.waitBeforeCount) + std::chrono::milliseconds(item.ms)};
}

}  // namespace scan
