#pragma once

// The scan plot's scales: ticks at 1, 2 or 5 times a power of ten, however odd the range a zoom
// left, and a range widened to whole ticks for an axis that fits its data. Qt-free.

namespace scan {

struct Ticks {
    double first = 0;  // the lowest tick, a whole multiple of step
    double step = 1;
    int count = 0;     // ticks from first by step
    int decimals = 0;  // as many as the step needs, no more

    double At(int i) const { return first + step * i; }
    double Last() const { return At(count - 1); }
};

// The round step that gives at most about `most` intervals over `span` (span > 0).
double RoundStep(double span, int most);

// The ticks that fall within [low, high], for an axis whose range is given (a zoom); a range of no
// width gets one tick at low.
Ticks TicksWithin(double low, double high, int most);

// Ticks from a whole step at or below `low` to one at or above `high`, for an axis that fits its
// data: the axis runs from the first tick to the last. A range of no width gets a step either side.
Ticks TicksAround(double low, double high, int most);

}  // namespace scan
