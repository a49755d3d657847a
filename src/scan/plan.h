#pragma once

// A band scan's plan: which dividers it tunes, on the frequency axis of the page's field (the
// reception frequency with the IF option on, the VCO frequency otherwise), and when each point's
// transfers go out. Qt-free.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "lc72131/lists.h"
#include "scan/findings.h"
#include "tuning/tuner.h"

namespace scan {

inline constexpr std::size_t MaxPoints = 100000;

struct Request {
    long double fromKHz = 0;
    long double toKHz = 0;
    long double stepKHz = 0;
    std::chrono::milliseconds settle{10};
    lc72131::GateTime gate = lc72131::GateTime::Ms32;
    double windowKHz = 10;  // a station's IF lies within this of the nominal IF
};

struct Point {
    long double fieldKHz;  // the axis: reception or VCO frequency
    uint32_t divider;
};

// Why a request makes no scan.
enum class Refusal {
    NoRange,         // the page tunes nothing (the IF is no number while its option is on)
    BadStep,         // the step is not a positive number
    StepOffGrid,     // the step is not a whole multiple of the page's grid
    OutOfRange,      // from or to lies outside what the page can tune
    Reversed,        // from lies above to
    NoPoints,        // no grid point lies between from and to
    TooManyPoints,   // more than MaxPoints
    BadWindow,       // the IF window is not a positive number
    NoIntermediate,  // no nominal IF to compare the counts with
};

struct Plan {
    std::vector<Point> points;
    Request request;
    long double gridKHz = 0;
    tuning::RangeKHz range{0, 0};  // what the page can tune, for the message of a refusal
    int32_t nominalIfKHz = 0;      // the IF the counts are compared with (its magnitude)
    long double shiftKHz = 0;      // a point's VCO frequency is its field plus this (the IF, on that axis)
    Axis axis = Axis::Vco;         // what the field is
};

struct Refused {
    Refusal refusal;
    long double gridKHz = 0;
    tuning::RangeKHz range{0, 0};
    std::size_t points = 0;  // TooManyPoints: how many
};

// The grid points from `from` to `to` by `step`, as the page's tuner (its grid, IF and limits) and
// the chip's input range allow.
std::variant<Plan, Refused> MakePlan(const Request& request, const tuning::Tuner& tuner, tuning::RangeKHz vcoInput);

// When a point's transfers go out, counted from the one before: the count starts so that the gate
// opens no earlier than the settle time after tuning (the chip opens it between the earliest and
// the latest of its waits), and the status is read once the latest gate has closed.
struct PointTiming {
    std::chrono::microseconds startAfterTune;
    std::chrono::microseconds readAfterStart;
};
PointTiming TimingOf(std::chrono::milliseconds settle, lc72131::GateTime gate);

}  // namespace scan
