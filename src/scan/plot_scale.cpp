#include "scan/plot_scale.h"

#include <algorithm>
#include <cmath>

namespace scan {

namespace {

// How far a value may lie off a whole step and still be that step (doubles: 0.3 / 0.1 is 2.9999...).
constexpr double Slack = 1e-9;

int DecimalsOf(double step) { return std::max(0, static_cast<int>(-std::floor(std::log10(step) + Slack))); }

}  // namespace

double RoundStep(double span, int most) {
    const double rough = span / std::max(most, 1);
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (rough <= factor * decade * (1 + Slack)) {
            return factor * decade;
        }
    }
    return 10 * decade;
}

// Ticks are counted in steps, so that each is n x step as printed, not a sum of rounded steps.
Ticks TicksWithin(double low, double high, int most) {
    Ticks ticks;
    const double span = high - low;
    if (!(span > 0) || !std::isfinite(span)) {
        ticks.first = low;
        ticks.count = 1;
        return ticks;
    }
    ticks.step = RoundStep(span, most);
    const double firstN = std::ceil(low / ticks.step - Slack);
    const double lastN = std::floor(high / ticks.step + Slack);
    ticks.first = firstN * ticks.step;
    ticks.count = static_cast<int>(lastN - firstN) + 1;
    ticks.decimals = DecimalsOf(ticks.step);
    return ticks;
}

Ticks TicksAround(double low, double high, int most) {
    Ticks ticks;
    if (!(high > low) || !std::isfinite(high - low)) {
        ticks.step = low != 0 && std::isfinite(low) ? RoundStep(std::fabs(low), most) : 1.0;
        ticks.first = std::floor(low / ticks.step + Slack) * ticks.step - ticks.step;
        ticks.count = 3;
        ticks.decimals = DecimalsOf(ticks.step);
        return ticks;
    }
    ticks.step = RoundStep(high - low, most);
    const double firstN = std::floor(low / ticks.step + Slack);
    const double lastN = std::ceil(high / ticks.step - Slack);
    ticks.first = firstN * ticks.step;
    ticks.count = static_cast<int>(lastN - firstN) + 1;
    ticks.decimals = DecimalsOf(ticks.step);
    return ticks;
}

}  // namespace scan
