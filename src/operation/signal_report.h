#pragma once

// What a chip last said of the signal it is tuned to, for those who ask from afar (rigctl's DCD and
// rig info): the LC72131's status frame, its PLL's lock bit and the IF counter's count. A chip that
// only listens says nothing. Qt-free.

#include <cstdint>

#include "tuning/tuner.h"

struct SignalReport {
    bool locked = false;    // the PLL lock bit of the last status frame
    uint32_t ifCount = 0;   // the IF counter's 20-bit count in that frame
    double ifKHz = 0;       // that count over the gate time set now
    bool counting = false;  // the IF counter runs: a fresh count every other tick
};

// The IF window the band scan offers first: half the page's grid either side of the nominal IF.
long double DefaultIfWindowKHz(const tuning::Tuner& tuner);

// A station is there: the PLL is locked and the running counter reads an IF within that window of
// the nominal IF (its magnitude, as the band scan compares them).
bool StationHeard(const SignalReport& report, const tuning::Tuner& tuner);
