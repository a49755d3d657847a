/*
 * Lists the known chips, one ChipRow each, and builds from that list both the drivers and the
 * simulated-chip backend for the port registry. Row fills a row's factories from a driver type and
 * a simulated type. The typed null argument picks the matching MakeSimulated overload. The rows
 * are a function-local static built on the first call, so every caller sees the same list in the
 * same order.
 */
#include "service/chips.h"

#include "i18n/translate.h"
#include "lc72131/driver.h"
#include "lc72131/simulated_chip.h"
#include "lm7001/driver.h"
#include "lm7001/simulated_chip.h"
#include "ports/registry.h"
#include "sim/simulated_backend.h"

namespace {

// The simulated chips with what their --port text may set: the LC72131 a band, the LM7001 nothing.
std::unique_ptr<PortIo> MakeSimulated(lc72131::SimulatedChip*, std::string_view settings, std::string& error) {
    // The band is parsed before anything is made, so bad settings make no chip.
    std::optional<lc72131::SimulatedBand> band = lc72131::SimulatedBand::Parse(settings, error);
    if (!band) {
        return nullptr;
    }
    auto chip = std::make_unique<lc72131::SimulatedChip>();
    // An empty text leaves the chip as it was made.
    if (!settings.empty()) {
        chip->SetBand(std::move(*band));
    }
    return chip;
}

std::unique_ptr<PortIo> MakeSimulated(lm7001::SimulatedChip*, std::string_view settings, std::string& error) {
    if (!settings.empty()) {
        error = "the simulated LM7001 takes no settings: it only listens";
        return nullptr;
    }
    return std::make_unique<lm7001::SimulatedChip>();
}

// A row's factories for a chip whose folder has a Driver and a SimulatedChip.
template <typename Driver, typename Simulated>
ChipRow Row(std::string name, std::string simulatedDescription) {
    return {.name = std::move(name),
            .simulatedDescription = std::move(simulatedDescription),
            .makeSimulated = [](std::string_view settings, std::string& error) {
                // The null pointer only selects the overload and is never read.
                return MakeSimulated(static_cast<Simulated*>(nullptr), settings, error);
            },
            .makeDriver = [] { return std::make_unique<Driver>(); }};
}

}  // namespace

const std::vector<ChipRow>& ChipRows() {
    static const std::vector<ChipRow> rows = {
        Row<lc72131::Driver, lc72131::SimulatedChip>("lc72131", LPT_TR_NOOP("chips", "модель LC72131")),
        Row<lm7001::Driver, lm7001::SimulatedChip>("lm7001", LPT_TR_NOOP("chips", "модель LM7001")),
    };
    return rows;
}

std::vector<std::unique_ptr<ChipDriver>> MakeChipDrivers() {
    std::vector<std::unique_ptr<ChipDriver>> drivers;
    // One driver per row, in the rows' order.
    for (const ChipRow& row : ChipRows()) {
        drivers.push_back(row.makeDriver());
    }
    return drivers;
}

void AddSimulatedChips(PortRegistry& registry) {
    std::vector<SimulatedChipRow> simulated;
    for (const ChipRow& row : ChipRows()) {
        simulated.push_back({row.name, row.simulatedDescription, row.makeSimulated});
    }
    // All simulated chips are registered as one backend.
    registry.Add(SimulatedBackend(std::move(simulated)));
}
