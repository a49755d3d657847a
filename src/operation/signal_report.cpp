#include "operation/signal_report.h"

#include <cmath>
#include <cstdlib>

long double DefaultIfWindowKHz(const tuning::Tuner& tuner) { return tuner.GridKHz() / 2; }

bool StationHeard(const SignalReport& report, const tuning::Tuner& tuner) {
    if (!report.counting || !report.locked || !tuner.intermediateKHz) {
        return false;
    }
    const long double nominal = std::abs(static_cast<long double>(*tuner.intermediateKHz));
    return std::fabs(static_cast<long double>(report.ifKHz) - nominal) <= DefaultIfWindowKHz(tuner);
}
