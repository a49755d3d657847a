#include "sim/line_timing.h"

#include <string>

void LineTimingCheck::Check(const PinChange& change, ProtocolLog& log) {
    const std::string needed = std::to_string(minimum_.count()) + " ns";
    if ((change.changed & (change.changed - 1)) != 0) {
        log.Report("several bus lines changed in one write (each change must stand " + needed + " apart)");
    } else if (anyChange_ && change.now - lastChange_ < minimum_) {
        log.Report("line change " + std::to_string((change.now - lastChange_).count()) +
                   " ns after the previous one (at least " + needed + " needed)");
    }
    anyChange_ = true;
    lastChange_ = change.now;
}
