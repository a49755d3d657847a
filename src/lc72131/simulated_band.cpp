#include "lc72131/simulated_band.h"

#include <charconv>
#include <cmath>

namespace lc72131 {

namespace {

bool Number(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t next = text.find(separator, start);
        parts.push_back(text.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start));
        if (next == std::string_view::npos) {
            return parts;
        }
        start = next + 1;
    }
}

// SplitMix64: a fixed sequence per seed, the same on every machine.
uint64_t Mix(uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

// A number from 0 to 1.
double Uniform(uint64_t seed, uint64_t draw, uint64_t channel) {
    return static_cast<double>(Mix(seed ^ Mix(draw * 4 + channel)) >> 11) / 9007199254740992.0;
}

}  // namespace

std::optional<SimulatedBand> SimulatedBand::Parse(std::string_view text, std::string& error) {
    SimulatedBand band;
    if (text.empty()) {
        return band;
    }
    for (std::string_view setting : Split(text, ',')) {
        const size_t equals = setting.find('=');
        const std::string_view key = setting.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : setting.substr(equals + 1);
        if (key == "vco") {
            const size_t dash = value.find('-', 1);
            double low = 0;
            double high = 0;
            if (dash == std::string_view::npos || !Number(value.substr(0, dash), low) ||
                !Number(value.substr(dash + 1), high) || !(low > 0) || !(high > low)) {
                error = "vco=" + std::string(value) + ": the VCO range is LOW-HIGH in MHz, LOW below HIGH";
                return std::nullopt;
            }
            band.vcoLowMHz = low;
            band.vcoHighMHz = high;
        } else if (key == "if") {
            if (!Number(value, band.ifKHz) || band.ifKHz == 0 || std::fabs(band.ifKHz) > 1e6) {
                error = "if=" + std::string(value) + ": the intermediate frequency is a number of kHz, not 0";
                return std::nullopt;
            }
        } else if (key == "stations") {
            for (std::string_view item : Split(value, '/')) {
                const size_t at = item.find('@');
                SimulatedStation station;
                const bool frequency = Number(item.substr(0, at), station.mhz) && station.mhz > 0;
                const bool strength = at == std::string_view::npos ||
                                      (Number(item.substr(at + 1), station.strength) && station.strength >= 0.1 &&
                                       station.strength <= 1);
                if (!frequency || !strength) {
                    error = "stations: '" + std::string(item) +
                            "' is no station; a station is MHZ or MHZ@STRENGTH, the strength from 0.1 to 1";
                    return std::nullopt;
                }
                band.stations.push_back(station);
            }
        } else if (key == "seed") {
            double seed = 0;
            if (!Number(value, seed) || seed < 0 || seed != std::floor(seed) || seed > 1e15) {
                error = "seed=" + std::string(value) + ": the seed is a whole number";
                return std::nullopt;
            }
            band.seed = static_cast<uint64_t>(seed);
        } else {
            error = "'" + std::string(setting) + "' is none of vco=LOW-HIGH, if=KHZ, stations=MHZ[@STRENGTH]/..., seed=N";
            return std::nullopt;
        }
    }
    return band;
}

bool SimulatedBand::OutsideLockRange(double vcoKHz) const {
    return (vcoLowMHz && vcoKHz < *vcoLowMHz * 1000.0) || (vcoHighMHz && vcoKHz > *vcoHighMHz * 1000.0);
}

double SimulatedBand::IfInputKHz(double vcoKHz, uint64_t draw) const {
    // The station heard best: the nearest in tune among those close enough for their strength.
    const double tunedKHz = vcoKHz - ifKHz;
    const SimulatedStation* heard = nullptr;
    double heardOffset = 0;
    for (const SimulatedStation& station : stations) {
        const double offset = tunedKHz - station.mhz * 1000.0;
        if (std::fabs(offset) <= CaptureKHz * station.strength &&
            (heard == nullptr || std::fabs(offset) < std::fabs(heardOffset))) {
            heard = &station;
            heardOffset = offset;
        }
    }
    const double nominal = std::fabs(ifKHz);
    if (heard == nullptr) {
        return nominal * (0.2 + 0.6 * Uniform(seed, draw, 0));  // noise: nowhere near the IF
    }
    // The mixer's product moves with the mistuning; a weaker station's count wanders more.
    const double noise = (0.1 + 0.4 * (1.0 - heard->strength)) * (2.0 * Uniform(seed, draw, 1) - 1.0);
    return nominal + (ifKHz > 0 ? heardOffset : -heardOffset) + noise;
}

}  // namespace lc72131
