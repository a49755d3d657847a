#pragma once

// What the simulated LC72131 hears: the VCO range over which its PLL locks, and the stations of a
// band. A receiver with intermediate frequency IF hears a station at F when the VCO runs at F + IF
// (IF negative for a VCO below the signal); near it, the IF counter sees IF plus the mistuning,
// with a little noise; elsewhere it counts only noise, far from IF.
//
// Written after the chip in --port sim:lc72131:TEXT, TEXT being comma-separated settings:
//   vco=LOW-HIGH      the PLL locks only with the VCO from LOW to HIGH MHz (else: the mode's range)
//   if=KHZ            the receiver's intermediate frequency in kHz (default 10700)
//   stations=F[@S]/.. stations at F MHz, of strength S from 0.1 to 1 (default 1)
//   seed=N            the noise's seed (default 1): the same seed, the same counts

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lc72131 {

struct SimulatedStation {
    double mhz = 0;
    double strength = 1;  // 0.1 .. 1: how far off tune it is still heard, and how steady its count
};

struct SimulatedBand {
    static constexpr double DefaultIfKHz = 10700;

    std::optional<double> vcoLowMHz;
    std::optional<double> vcoHighMHz;
    double ifKHz = DefaultIfKHz;
    std::vector<SimulatedStation> stations;
    uint64_t seed = 1;

    // The settings from TEXT; empty TEXT is the plain chip. On a fault, `error` says which part.
    static std::optional<SimulatedBand> Parse(std::string_view text, std::string& error);

    // Whether the band leaves the VCO at vcoKHz unlocked (outside vco=LOW-HIGH).
    bool OutsideLockRange(double vcoKHz) const;

    // The frequency at the IF counter's input with the VCO at vcoKHz, for the count numbered `draw`.
    double IfInputKHz(double vcoKHz, uint64_t draw) const;

    // How far off tune a station of strength 1 is still heard.
    static constexpr double CaptureKHz = 100;
};

}  // namespace lc72131
